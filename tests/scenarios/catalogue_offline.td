# Offline the more-games panel says so, and its loading indicator stops and goes: nothing is
# still on its way. Closing it brings the idle indicator back for the next opening.
net probe fail
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.mgame
wait 200
tap gameAll.games.catMc.it1
wait 100
expect gameAll.games.moreMc.noteTxt.visible true
expect gameAll.games.moreMc.noteTxt.text More games need an internet connection
expect gameAll.games.moreMc.loadingMc.visible false
expect gameAll.games.moreMc.loadingMc.playing false
screenshot catalogue_offline.png
tap gameAll.games.moreMc.closeBtn
expect gameAll.games.moreMc.noteTxt.visible false
expect gameAll.games.moreMc.loadingMc.visible true
tap gameAll.games.catMc.it2
wait 100
expect gameAll.games.moreMc.loadingMc.visible false
expect gameAll.games.moreMc.noteTxt.text More games need an internet connection
