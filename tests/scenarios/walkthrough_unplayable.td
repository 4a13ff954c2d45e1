# The video service answers, but not with a video: the panel says it could not be played (not
# that a connection is missing) and offers its close button.
net probe ok
net video unplayable after 500
tap gameAll.playbtn
tap gameAll.skipbtn
wait 100
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible false
expect gameAll.games.wthrough1.loadTxt.visible true
wait 500
expect-log video error
expect gameAll.games.wthrough1.offlineTxt.text The walkthrough could not be played
expect gameAll.games.wthrough1.loadTxt.visible false
expect gameAll.games.wthrough1.wclsBtn.visible true
tap gameAll.games.wthrough1.wclsBtn
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
