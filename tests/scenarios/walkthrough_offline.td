# Offline the walkthrough never loads: it says once that it needs a connection, shows no
# close button, and the back key still closes it; delVideoFun leaves the player alone.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect-log video load
expect-log video error
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible false
expect gameAll.games.wthrough1.loadTxt.visible false
expect gameAll.games.wthrough1.offlineTxt.visible true
expect gameAll.games.wthrough1.offlineTxt.text The walkthrough needs an internet connection
expect gameAll.games.wthrough1.vLoad.player.controls.visible false
screenshot walkthrough_offline.png
key back
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect-no-log video destroy
expect-no-log video cue
# The walkthrough that never answers keeps its first line for ever.
