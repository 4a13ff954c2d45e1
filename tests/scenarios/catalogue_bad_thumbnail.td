# One thumbnail of the category fails: its slot stays empty with its name under it, the slots
# after it load, and the indicator goes with the last.
net probe ok
net feed feeds/promo.xml
net images ok
net images fail https://img.test/d1.png
tap gameAll.playbtn
tap gameAll.skipbtn
wait 100
set gameAll.games.moreMc.seed 5
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.mgame
wait 200
tap gameAll.games.catMc.it2
wait 100
expect gameAll.games.moreMc.chosen d3,d1,d2
expect-log http GET https://img.test/d1.png
expect-log http GET https://img.test/d2.png
expect gameAll.games.moreMc.refMc1.thumb.thumbnail.exists true
expect gameAll.games.moreMc.refMc2.thumb.thumbnail.exists false
expect gameAll.games.moreMc.refMc3.thumb.thumbnail.exists true
expect gameAll.games.moreMc.nameCont.numChildren 3
expect gameAll.games.moreMc.loadingMc.visible false
expect gameAll.games.moreMc.noteTxt.visible false
screenshot catalogue_bad_thumbnail.png
