# The symbol dials of the paper clue spot, then the tile field they give way to. Dials turn one
# position a tap; ■ ▲ ★ (positions 3, 2, 4) solve them once the paper was read, and the field
# builds up over the word board with the room held still.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Paper
tap gameAll.games.rightbtn
tap gameAll.games.mc7
expect gameAll.games.currentLabel f6
expect gameAll.games.door.currentFrame 1
screenshot dials_symbols_unsolved.png

# The right symbols before the paper was read count for nothing.
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d2
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
wait 500
expect gameAll.games.door.symbols.d1.currentLabel a3
expect gameAll.games.door.symbols.d2.currentLabel a2
expect gameAll.games.door.symbols.d3.currentLabel a4
expect MyVar.symbolopen false

# Read, and back: the dials start on their first symbol again.
set MyVar.paper_hit true
tap gameAll.games.downbtn
tap gameAll.games.mc7
expect gameAll.games.door.symbols.d1.currentFrame 1
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d2
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
expect MyVar.symbolopen false
wait 500
expect MyVar.symbolopen true
expect-log sound correct
screenshot dials_symbols_solved.png
expect gameAll.games.swipe true
wait 400
expect gameAll.games.door.currentFrame 2
screenshot tiles_building.png
wait 1000
expect gameAll.games.door.currentFrame 3
expect MyVar.symopen true
expect gameAll.games.swipe false
screenshot tiles_field.png

# A crossed-out tile spoils the visit; coming back brings every tile back.
tap gameAll.games.door.tiles.b3
expect-log sound click
expect gameAll.games.door.tiles.untouchableCleared 1
wait 300
expect gameAll.games.door.tiles.b3.visible false
tap gameAll.games.downbtn
tap gameAll.games.mc7
expect gameAll.games.door.currentFrame 3
expect gameAll.games.door.tiles.b3.visible true
expect gameAll.games.door.tiles.untouchableCleared 0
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
expect MyVar.jaggyknow true
expect gameAll.games.speedControl.Paper.visible false
wait 300
screenshot tiles_cleared.png
tap gameAll.games.downbtn
tap gameAll.games.mc7
expect gameAll.games.door.currentFrame 4
screenshot tiles_word.png
