# The more-games catalogue with the feed and its thumbnails scripted.
net probe ok
net feed feeds/promo.xml
net images ok
tap gameAll.playbtn
tap gameAll.skipbtn
wait 100
set gameAll.games.moreMc.seed 5
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.mgame
wait 200
tap gameAll.games.catMc.it1
expect-log http GET https://promo.thirteendoors.example/admin/new_xmlview.php
expect gameAll.games.moreMc.loadingMc.visible true
wait 100
expect gameAll.games.moreMc.imgLoadNum 10
expect gameAll.games.moreMc.loadingMc.visible false
expect gameAll.games.moreMc.refMc4.thumb.exists true
screenshot catalogue_escape.png
tap gameAll.games.moreMc.refMc4.thumb
expect-log open https://store.test/e
expect-log open https://promo.thirteendoors.example/admin/?page=counter&id=
# Another category with three games: slots 4 to 10 stay empty.
tap gameAll.games.moreMc.closeBtn
expect gameAll.games.moreMc.nameCont.nameMc.exists false
tap gameAll.games.catMc.it2
expect-log http GET https://promo.thirteendoors.example/admin/new_xmlview.php
wait 100
expect-log http GET https://img.test/d
expect gameAll.games.moreMc.refMc3.thumb.exists true
expect gameAll.games.moreMc.refMc4.thumb.exists false
expect gameAll.games.moreMc.loadingMc.visible false
# A category the feed lacks: a line says so, in place of the indicator.
tap gameAll.games.moreMc.closeBtn
tap gameAll.games.catMc.it3
expect-log http GET https://promo.thirteendoors.example/admin/new_xmlview.php
wait 100
expect gameAll.games.moreMc.loadingMc.visible false
expect gameAll.games.moreMc.loadingMc.playing false
expect gameAll.games.moreMc.noteTxt.text No games in this category yet
expect-no-log http GET https://img.test
