# The walkthrough with its player scripted: it becomes ready two seconds after the game
# scene is made, while the panel is open without its close button.
net probe ok
net video ok after 2000
tap gameAll.playbtn
tap gameAll.skipbtn
expect-log video load https://www.youtube.com/embed/v/thirteendoors-walkthrough?version=3
wait 100
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.visible true
expect gameAll.games.wthrough1.wclsBtn.visible false
expect gameAll.games.wthrough1.loadTxt.visible true
expect gameAll.walkLoaded false
# The back key over the walkthrough that has not loaded: it closes, the player is not touched.
key back
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect gameAll.backButOpt 0
expect-no-log video destroy
# Open again; the player becomes ready while the panel shows: the close button appears.
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible false
wait 2000
expect-log video ready
expect-log video size 650 450
expect gameAll.walkLoaded true
expect gameAll.games.wthrough1.wclsBtn.visible true
expect gameAll.games.wthrough1.loadTxt.visible false
expect gameAll.games.wthrough1.vLoad.player.controls.visible true
screenshot walkthrough_ready.png
# Play, watch, pause.
tap gameAll.games.wthrough1.vLoad.player.controls.playBtn
expect-log video state 1
expect gameAll.games.wthrough1.vLoad.player.controls.pauseBtn.visible true
wait 3100
expect gameAll.games.wthrough1.vLoad.player.controls.timeTxt.text 0:03 / 1:00
tap gameAll.games.wthrough1.vLoad.player.controls.pauseBtn
expect-log video state 2
wait 2000
expect gameAll.games.wthrough1.vLoad.player.controls.timeTxt.text 0:03 / 1:00
screenshot walkthrough_paused.png
# The close button: destroy, then the cue at second 1, and play resumes with the music.
tap gameAll.games.wthrough1.wclsBtn
expect-log music start bg
expect-log video destroy
expect-log video cue thirteendoors-walkthrough 1
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect gameAll.gameDisable false
# Back in, the video waits cued at its first second once it has loaded again; the back key
# closes it the same way.
wait 2100
expect-log video state 5
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible true
expect gameAll.games.wthrough1.vLoad.player.controls.timeTxt.text 0:01 / 1:00
expect root.wthrw true
key back
expect-log rate launch
expect-log video destroy
expect-log video cue thirteendoors-walkthrough 1
expect gameAll.games.wthrough1.visible false
expect root.wthrw false
expect gameAll.Pause false
expect gameAll.backButOpt 0
expect-log music start bg
# A later back key opens the dialog; continue resumes play.
key back
expect gameAll.exitBg.visible true
expect gameAll.backButOpt 1
tap gameAll.exitBg.conBtn
expect gameAll.Pause false
