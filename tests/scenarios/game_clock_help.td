# The clock, the help overlay and its panels.
net probe ok
net video never
tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games.times.text 00:00
# Online, the bar is armed at the first poll.
wait 100
expect gameAll.bLoader.visible false
expect gameAll.games.helpBut.visible false
wait 900
expect gameAll.games.times.text 00:01
set MyVar.gcount 58
wait 1000
expect gameAll.games.times.text 00:59
wait 1000
expect gameAll.games.times.text 01:00
set MyVar.gcount 5999
wait 1000
expect gameAll.games.times.text 100:00
set MyVar.gcount 0
wait 1000
expect gameAll.games.times.text 00:01

# The help overlay pauses play: the clock stands still until it is closed.
tap gameAll.games.speedControl.helpBut
expect gameAll.games.HelpMc.visible true
expect gameAll.Pause true
expect gameAll.gameDisable true
screenshot help_overlay.png
wait 3000
expect MyVar.gcount 1
tap gameAll.games.HelpMc.clsBtn
expect gameAll.games.HelpMc.visible false
expect gameAll.Pause false
wait 1000
expect MyVar.gcount 2

# The pause dialog holds the clock too.
key back
wait 3000
expect MyVar.gcount 2
tap gameAll.exitBg.conBtn
wait 1000
expect MyVar.gcount 3

# Instructions slide in from the top and away again.
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.instMc
wait 300
expect gameAll.games.instMc.y 0
screenshot help_instructions.png
tap gameAll.games.instMc.clsBtn
wait 300
expect gameAll.games.instMc.y -470

# More games: the category menu slides up; a category opens the catalogue.
tap gameAll.games.HelpMc.mgame
wait 200
expect gameAll.games.catMc.y 0
screenshot help_categories.png
tap gameAll.games.catMc.it3
expect gameAll.games.str 3
expect gameAll.games.catMc.y 600
expect gameAll.games.moreMc.y 0
tap gameAll.games.moreMc.closeBtn
expect gameAll.games.moreMc.y -600
expect gameAll.games.catMc.y 0
tap gameAll.games.catMc.closeBtn
expect gameAll.games.catMc.y 600

# The sound panel opened from the overlay: closing it lets the clock run under the overlay.
tap gameAll.games.HelpMc.musicMc
expect gameAll.soundMc.visible true
wait 2000
expect MyVar.gcount 3
tap gameAll.soundMc.cls
expect gameAll.Pause false
expect gameAll.games.HelpMc.visible true
wait 1000
expect MyVar.gcount 4

# The walkthrough: the music stops, the close button waits for the video, the back key
# closes it and play resumes.
tap gameAll.games.HelpMc.clsBtn
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.visible true
expect gameAll.games.HelpMc.visible false
expect gameAll.games.wthrough1.wclsBtn.visible false
expect root.wthrw true
expect-log sound stop-all
expect gameAll.Pause true
wait 2000
expect MyVar.gcount 4
key back
expect gameAll.games.wthrough1.visible false
expect root.wthrw false
expect gameAll.Pause false
expect gameAll.gameDisable false
expect gameAll.backButOpt 0
expect gameAll.exitBg.visible false
expect-log music start bg
# A later back key opens the dialog, and continue resumes play.
key back
expect gameAll.exitBg.visible true
tap gameAll.exitBg.conBtn
expect gameAll.Pause false

# With the video ready, its close button shows and closes the walkthrough.
set gameAll.walkLoaded true
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible true
tap gameAll.games.wthrough1.wclsBtn
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect-log music start bg
