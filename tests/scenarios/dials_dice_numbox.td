# The dice on cupboard 5's door and the number box beside cupboard 7, as a player meets them.
# The dice keep where they were left between visits, but the first tap of a visit plays their
# first turn, which always ends on two. With the hatch open, three sixes let cupboard 5 open.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Box
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.mc13
expect gameAll.games.currentLabel f10
screenshot dials_dice_unsolved.png
tap gameAll.games.door.dice.d1
wait 600
tap gameAll.games.door.dice.d1
wait 600
tap gameAll.games.door.dice.d1
wait 600
tap gameAll.games.door.dice.d1
wait 600
tap gameAll.games.door.dice.d1
wait 600
tap gameAll.games.door.dice.d2
wait 600
tap gameAll.games.door.dice.d2
wait 600
tap gameAll.games.door.dice.d2
wait 600
tap gameAll.games.door.dice.d2
wait 600
tap gameAll.games.door.dice.d2
wait 600
tap gameAll.games.door.dice.d3
wait 600
tap gameAll.games.door.dice.d3
wait 600
tap gameAll.games.door.dice.d3
wait 600
expect gameAll.games.door.dice.d1.currentLabel a6
expect gameAll.games.door.dice.d3.currentLabel a4
expect MyVar.number960open false
tap gameAll.games.downbtn
tap gameAll.games.mc13
expect gameAll.games.door.dice.d1.currentLabel a6
expect gameAll.games.door.dice.d2.currentLabel a6
expect gameAll.games.door.dice.d3.currentLabel a4
tap gameAll.games.door.dice.d3
wait 600
expect gameAll.games.door.dice.d3.currentLabel a2
expect MyVar.symFrame3 10

# The hatch opened: four more turns bring the last die to six.
set MyVar.number960 true
tap gameAll.games.door.dice.d3
wait 600
tap gameAll.games.door.dice.d3
wait 600
tap gameAll.games.door.dice.d3
wait 600
tap gameAll.games.door.dice.d3
expect MyVar.number960open false
wait 600
expect MyVar.number960open true
expect-log sound correct
expect gameAll.games.speedControl.Box.visible false
screenshot dials_dice_solved.png
wait 400
expect gameAll.games.door.currentFrame 2
wait 2000
expect gameAll.games.swipe false
screenshot dials_dice_cupboard.png

# The number box: its cover slides up by itself on the first visit, then the wheels turn.
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.mc21
expect gameAll.games.currentLabel f14
wait 1000
expect MyVar.piecebox_hit true
expect gameAll.games.numbox.currentFrame 2
screenshot dials_numbox_unsolved.png
give Redpaper
set MyVar.redpaper_hit true
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m1
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m2
wait 300
tap gameAll.games.numbox.box.m3
wait 300
tap gameAll.games.numbox.box.m3
wait 300
tap gameAll.games.numbox.box.m3
wait 300
tap gameAll.games.numbox.box.m3
wait 300
tap gameAll.games.numbox.box.m4
wait 300
tap gameAll.games.numbox.box.m4
wait 300
tap gameAll.games.numbox.box.m5
wait 300
expect gameAll.games.numbox.box.m1.currentLabel a9
expect gameAll.games.numbox.box.m4.currentLabel a3
expect MyVar.number57896open false
tap gameAll.games.numbox.box.m5
wait 300
expect MyVar.number57896open true
expect gameAll.games.speedControl.Redpaper.visible false
screenshot dials_numbox_solved.png
wait 600
expect gameAll.games.numbox.currentFrame 3
screenshot dials_numbox_open.png
