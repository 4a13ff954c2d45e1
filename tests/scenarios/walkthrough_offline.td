# Offline the walkthrough never loads: it says once that it needs a connection and shows its
# close button, so a player with a mouse alone can leave it; the back key closes it too, and
# neither touches the player that never loaded.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect-log video load
expect-log video error
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible true
expect gameAll.games.wthrough1.loadTxt.visible false
expect gameAll.games.wthrough1.offlineTxt.visible true
expect gameAll.games.wthrough1.offlineTxt.text The walkthrough needs an internet connection
expect gameAll.games.wthrough1.vLoad.player.controls.visible false
expect gameAll.Pause true
screenshot walkthrough_offline.png
tap gameAll.games.wthrough1.wclsBtn
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect gameAll.gameDisable false
expect-log music start bg
# Open again: the note and the close button are still there, and the back key closes it.
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.wthrwMc
expect gameAll.games.wthrough1.wclsBtn.visible true
key back
expect gameAll.games.wthrough1.visible false
expect gameAll.Pause false
expect-no-log video destroy
expect-no-log video cue
