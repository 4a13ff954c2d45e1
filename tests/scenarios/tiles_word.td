# The tile field never shows its word before it is solved: a crossed tile tapped leaves a blank
# cell and dims the tiles left for the rest of the visit; the word lights up on the cells of the
# 65 only as the last of them goes, and the holder's copy on the wall shows the same board.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Paper
set MyVar.paper_hit true
set MyVar.clue_hit true
set MyVar.symbolopen true
set MyVar.symopen true
tap gameAll.games.rightbtn
expect gameAll.games.fieldTwin.currentFrame 2
expect gameAll.games.paperTwin.currentFrame 2
screenshot tiles_wall_field.png
tap gameAll.games.mc7
expect gameAll.games.door.currentFrame 3
expect gameAll.games.door.tiles.word.visible false

# A crossed tile: its cell is blank, and every tile left dims.
tap gameAll.games.door.tiles.b3
wait 400
expect gameAll.games.door.tiles.b3.visible false
expect gameAll.games.door.tiles.a1.alpha 0.4
expect gameAll.games.door.tiles.b1.alpha 0.4
screenshot tiles_spoiled.png
tap gameAll.games.door.tiles.a1
tap gameAll.games.door.tiles.a2
tap gameAll.games.door.tiles.a3
tap gameAll.games.door.tiles.a4
tap gameAll.games.door.tiles.a5
tap gameAll.games.door.tiles.a6
tap gameAll.games.door.tiles.a7
tap gameAll.games.door.tiles.a8
tap gameAll.games.door.tiles.a9
tap gameAll.games.door.tiles.a10
tap gameAll.games.door.tiles.a11
tap gameAll.games.door.tiles.a12
tap gameAll.games.door.tiles.a13
tap gameAll.games.door.tiles.a14
tap gameAll.games.door.tiles.a15
tap gameAll.games.door.tiles.a16
tap gameAll.games.door.tiles.a17
tap gameAll.games.door.tiles.a18
tap gameAll.games.door.tiles.a19
tap gameAll.games.door.tiles.a20
tap gameAll.games.door.tiles.a21
tap gameAll.games.door.tiles.a22
tap gameAll.games.door.tiles.a23
tap gameAll.games.door.tiles.a24
tap gameAll.games.door.tiles.a25
tap gameAll.games.door.tiles.a26
tap gameAll.games.door.tiles.a27
tap gameAll.games.door.tiles.a28
tap gameAll.games.door.tiles.a29
tap gameAll.games.door.tiles.a30
tap gameAll.games.door.tiles.a31
tap gameAll.games.door.tiles.a32
tap gameAll.games.door.tiles.a33
tap gameAll.games.door.tiles.a34
tap gameAll.games.door.tiles.a35
tap gameAll.games.door.tiles.a36
tap gameAll.games.door.tiles.a37
tap gameAll.games.door.tiles.a38
tap gameAll.games.door.tiles.a39
tap gameAll.games.door.tiles.a40
tap gameAll.games.door.tiles.a41
tap gameAll.games.door.tiles.a42
tap gameAll.games.door.tiles.a43
tap gameAll.games.door.tiles.a44
tap gameAll.games.door.tiles.a45
tap gameAll.games.door.tiles.a46
tap gameAll.games.door.tiles.a47
tap gameAll.games.door.tiles.a48
tap gameAll.games.door.tiles.a49
tap gameAll.games.door.tiles.a50
tap gameAll.games.door.tiles.a51
tap gameAll.games.door.tiles.a52
tap gameAll.games.door.tiles.a53
tap gameAll.games.door.tiles.a54
tap gameAll.games.door.tiles.a55
tap gameAll.games.door.tiles.a56
tap gameAll.games.door.tiles.a57
tap gameAll.games.door.tiles.a58
tap gameAll.games.door.tiles.a59
tap gameAll.games.door.tiles.a60
tap gameAll.games.door.tiles.a61
tap gameAll.games.door.tiles.a62
tap gameAll.games.door.tiles.a63
tap gameAll.games.door.tiles.a64
tap gameAll.games.door.tiles.a65
wait 400
expect MyVar.jaggyknow false
expect gameAll.games.door.tiles.word.visible false
expect gameAll.games.door.tiles.a65.visible false
screenshot tiles_spoiled_cleared.png

# Leaving restores the field: all tiles back and bright.
tap gameAll.games.downbtn
tap gameAll.games.mc7
expect gameAll.games.door.tiles.b3.visible true
expect gameAll.games.door.tiles.a1.alpha 1
expect gameAll.games.door.tiles.a1.visible true
tap gameAll.games.door.tiles.a1
tap gameAll.games.door.tiles.a2
tap gameAll.games.door.tiles.a3
tap gameAll.games.door.tiles.a4
tap gameAll.games.door.tiles.a5
tap gameAll.games.door.tiles.a6
tap gameAll.games.door.tiles.a7
tap gameAll.games.door.tiles.a8
tap gameAll.games.door.tiles.a9
tap gameAll.games.door.tiles.a10
tap gameAll.games.door.tiles.a11
tap gameAll.games.door.tiles.a12
tap gameAll.games.door.tiles.a13
tap gameAll.games.door.tiles.a14
tap gameAll.games.door.tiles.a15
tap gameAll.games.door.tiles.a16
tap gameAll.games.door.tiles.a17
tap gameAll.games.door.tiles.a18
tap gameAll.games.door.tiles.a19
tap gameAll.games.door.tiles.a20
tap gameAll.games.door.tiles.a21
tap gameAll.games.door.tiles.a22
tap gameAll.games.door.tiles.a23
tap gameAll.games.door.tiles.a24
tap gameAll.games.door.tiles.a25
tap gameAll.games.door.tiles.a26
tap gameAll.games.door.tiles.a27
tap gameAll.games.door.tiles.a28
tap gameAll.games.door.tiles.a29
tap gameAll.games.door.tiles.a30
tap gameAll.games.door.tiles.a31
tap gameAll.games.door.tiles.a32
tap gameAll.games.door.tiles.a33
tap gameAll.games.door.tiles.a34
tap gameAll.games.door.tiles.a35
tap gameAll.games.door.tiles.a36
tap gameAll.games.door.tiles.a37
tap gameAll.games.door.tiles.a38
tap gameAll.games.door.tiles.a39
tap gameAll.games.door.tiles.a40
tap gameAll.games.door.tiles.a41
tap gameAll.games.door.tiles.a42
tap gameAll.games.door.tiles.a43
tap gameAll.games.door.tiles.a44
tap gameAll.games.door.tiles.a45
tap gameAll.games.door.tiles.a46
tap gameAll.games.door.tiles.a47
tap gameAll.games.door.tiles.a48
tap gameAll.games.door.tiles.a49
tap gameAll.games.door.tiles.a50
tap gameAll.games.door.tiles.a51
tap gameAll.games.door.tiles.a52
tap gameAll.games.door.tiles.a53
tap gameAll.games.door.tiles.a54
tap gameAll.games.door.tiles.a55
tap gameAll.games.door.tiles.a56
tap gameAll.games.door.tiles.a57
tap gameAll.games.door.tiles.a58
tap gameAll.games.door.tiles.a59
tap gameAll.games.door.tiles.a60
tap gameAll.games.door.tiles.a61
tap gameAll.games.door.tiles.a62
tap gameAll.games.door.tiles.a63
tap gameAll.games.door.tiles.a64
wait 400
expect gameAll.games.door.tiles.word.visible false
screenshot tiles_one_left.png
tap gameAll.games.door.tiles.a65
expect MyVar.jaggyknow true
expect gameAll.games.door.tiles.word.visible true
expect gameAll.games.door.tiles.b1.alpha 1
wait 400
expect gameAll.games.door.tiles.word.alpha 1
screenshot tiles_word_lit.png

# Back on the wall and in again: the same board, word and five tiles.
tap gameAll.games.downbtn
expect gameAll.games.fieldTwin.currentFrame 3
screenshot tiles_wall_word.png
tap gameAll.games.mc7
expect gameAll.games.door.currentFrame 4
screenshot tiles_word_again.png
