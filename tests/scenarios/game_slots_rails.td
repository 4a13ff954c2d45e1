# The icons set into the cream wardrobe's rail and the stars into the plum cabinet's, as a
# player does it: each part dropped on its panel settles into its socket with play held, the
# wall across the room shows the parts placed so far, the last part opens the cupboard, the
# glints over the panels run once, and play again clears it all.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

# The glints run the first time their wall is seen: the one over the letter panel of f2, cut
# short by walking on, waits for the next visit; the two over the panels of f3 run through.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
expect gameAll.games.@Symbol144copy3_1053.playing true
tap gameAll.games.rightbtn
expect MyVar.glow2 false
expect gameAll.games.currentLabel f3
expect gameAll.games.@Symbol144_1054.playing true
expect MyVar.glow false
frames 4
screenshot slots_glint.png
frames 6
expect gameAll.games.@Symbol144_1054.currentLabel a3
expect gameAll.games.@Symbol144copy2_1055.currentLabel a3
expect MyVar.glow true
expect MyVar.glow1 true

# The icons: the keypad, cupboard 8 and the third box gave them.
give Icon1
give Icon2
give Icon3
set MyVar.icon1_Taken true
set MyVar.icon2_Taken true
set MyVar.icon3_Taken true
tap gameAll.games.mc19
expect gameAll.games.currentLabel f22
expect gameAll.games.door.door1.d1.currentFrame 1
screenshot slots_icons_empty.png
drag gameAll.games.speedControl.Icon2 gameAll.games.door.hit
expect-log sound click
expect MyVar.icon2_hit true
expect gameAll.games.speedControl.Icon2.visible false
expect gameAll.games.door.door1.d2.currentFrame 2
expect gameAll.games.swipe true
frames 3
screenshot slots_icons_placing.png
frames 4
expect gameAll.games.swipe false
frames 1
expect gameAll.games.door.door1.d2.currentLabel a3
expect gameAll.games.door.door1.d2.playing false
drag gameAll.games.speedControl.Icon1 gameAll.games.door.hit
frames 8
expect gameAll.games.door.door1.d1.currentLabel a3
expect MyVar.icon_hit false
expect gameAll.games.door.currentFrame 1

# Across the room the wardrobe's copy shows the two icons in place.
tap gameAll.games.downbtn
expect gameAll.games.@Symbol68copy2_440.currentLabel a3
expect gameAll.games.@Symbol69copy2_442.currentLabel a3
expect gameAll.games.@Symbol70copy_444.currentFrame 1
expect gameAll.games.@Symbol144_1054.currentLabel a3
screenshot slots_icons_wall.png

# Back at the wardrobe the two are in at once, with no run and play free.
tap gameAll.games.mc19
expect gameAll.games.door.door1.d1.currentLabel a3
expect gameAll.games.door.door1.d2.currentLabel a3
expect gameAll.games.door.door1.d3.currentFrame 1
expect gameAll.games.swipe false
drag gameAll.games.speedControl.Icon3 gameAll.games.door.hit
frames 8
expect MyVar.icon_hit true
expect gameAll.games.swipe true
screenshot slots_icons_full.png
expect-no-log sound door
wait 400
expect-log sound door
expect gameAll.games.door.currentLabel a2
frames 9
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
expect gameAll.games.andInvArray ""
tap gameAll.games.downbtn
expect gameAll.games.@Symbol66copy4_438.currentLabel a3
tap gameAll.games.leftbtn
expect gameAll.games.@Symbol144copy3_1053.currentFrame 1
frames 5
screenshot slots_glint_letters.png
frames 4
expect gameAll.games.@Symbol144copy3_1053.currentLabel a3
expect MyVar.glow2 true
tap gameAll.games.rightbtn

# The stars: two now, the wall's markers show which, then the other two open cupboard 14.
give Star2
give Star4
set MyVar.star2_Taken true
set MyVar.star4_Taken true
tap gameAll.games.mc20
expect gameAll.games.currentLabel f36
screenshot slots_stars_empty.png
drag gameAll.games.speedControl.Star4 gameAll.games.door.hit
expect gameAll.games.door.door1.d4.currentFrame 2
frames 4
screenshot slots_stars_placing.png
frames 4
drag gameAll.games.speedControl.Star2 gameAll.games.door.hit
frames 8
expect MyVar.star_hit false
tap gameAll.games.downbtn
expect gameAll.games.@Symbol128copy4_466.visible false
expect gameAll.games.@Symbol128copy6_467.visible true
expect gameAll.games.@Symbol128copy2_468.visible false
expect gameAll.games.@Symbol128copy3_469.visible true
screenshot slots_star_markers.png
give Star1
give Star3
set MyVar.star1_Taken true
set MyVar.star3_Taken true
tap gameAll.games.mc20
expect gameAll.games.door.door1.d2.currentLabel a3
expect gameAll.games.door.door1.d4.currentLabel a3
drag gameAll.games.speedControl.Star1 gameAll.games.door.hit
frames 8
drag gameAll.games.speedControl.Star3 gameAll.games.door.hit
frames 8
expect MyVar.star_hit true
screenshot slots_stars_full.png
wait 400
expect-log sound door
frames 10
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
expect gameAll.games.door.board.visible true

# Play again: every socket empty, the markers hidden and the glints ready to run again.
set gameAll.currentLabel cong
tap gameAll.plyAgain
expect MyVar.icon_hit false
expect MyVar.star2_hit false
expect MyVar.glow false
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.@Symbol144_1054.playing true
expect gameAll.games.@Symbol66copy4_438.currentFrame 1
expect gameAll.games.@Symbol68copy2_440.currentFrame 1
expect gameAll.games.@Symbol128copy6_467.visible false
expect gameAll.games.@Symbol128copy3_469.visible false
tap gameAll.games.mc19
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.door1.d2.currentFrame 1
tap gameAll.games.downbtn
tap gameAll.games.mc20
expect gameAll.games.door.door1.d4.currentFrame 1
