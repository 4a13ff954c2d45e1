# The cat panel: pieces dropped on it settle into their places, one dropped beside it comes
# back, and once the cat is whole the panel swings open on the golden cat, which takes the
# black one's place in the bar.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Piece1
give Piece2
give Piece3
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1

tap gameAll.games.speedControl.Piece1
expect gameAll.games.currentLabel f35
expect gameAll.games.speedControl.Piece1.visible true
expect gameAll.games.door.currentFrame 1
screenshot catpanel_empty.png
drag gameAll.games.speedControl.Piece1 gameAll.games.door.hit
expect MyVar.piece1_hit true
expect gameAll.games.speedControl.Piece1.visible false
expect gameAll.games.door.door1.d1.currentFrame 2
frames 12
drag gameAll.games.speedControl.Piece3 gameAll.games.door.hit
expect MyVar.piece3_hit true
frames 12
screenshot catpanel_two_pieces.png

# A piece dropped beside the panel comes back.
drag gameAll.games.speedControl.Piece2 700 100
wait 10
expect MyVar.piece2_hit false
expect gameAll.games.speedControl.Piece2.visible true

# The last piece: its slot settles, and 400 ms later the panel swings open on the golden cat,
# which takes the black cat's place in the bar; then back to the wall.
drag gameAll.games.speedControl.Piece2 gameAll.games.door.hit
expect MyVar.piece2_hit true
frames 10
expect MyVar.piece_hit true
expect gameAll.games.swipe true
wait 420
expect gameAll.games.door.playing true
frames 6
screenshot catpanel_opening.png
frames 12
expect gameAll.games.door.currentLabel a3
expect-log sound collect
expect gameAll.games.swipe true
screenshot catpanel_golden_cat.png
wait 900
expect gameAll.games.currentLabel f1
expect gameAll.games.andInvArray Animal
expect gameAll.games.speedControl.Black.visible false
expect gameAll.games.speedControl.Animal.visible true
expect gameAll.games.swipe false
screenshot catpanel_animal_in_bar.png
