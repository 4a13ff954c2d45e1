# What the browser test plays to hear the page's sound: the taps to the first wall, where the
# music loops at one half; a step to the next view, whose button sounds; then the sound panel of
# the help overlay turns the music down to a fifth (the knob dragged to the panel's close
# button, left of the track's end). The test reads the page's sound at each screenshot; the
# pictures themselves are not compared.
wait 1000
tap gameAll.playbtn
wait 500
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main
screenshot wall.png
# The way to the next view sounds its button.
tap gameAll.games.rightbtn
wait 1000
expect gameAll.games.currentLabel f1
tap gameAll.games.speedControl.helpBut
wait 500
tap gameAll.games.HelpMc.musicMc
expect gameAll.soundMc.visible true
wait 500
drag gameAll.soundMc.track_mc.slider_mc gameAll.soundMc.cls
expect gameAll.soundMc.track_mc.slider_mc.txt.text 19
wait 500
screenshot quieter.png
