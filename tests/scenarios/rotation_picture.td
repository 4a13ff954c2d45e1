# The rotation board starts scrambled and its copy on the main wall shows the same pieces in the
# same places; pressing the sheet's order 1, 2, 3, 4 brings every piece home, so the picture is
# whole, and the solved board and its copy show the same picture with the codes' card on it.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.rotationTwin.currentFrame 1
expect gameAll.games.rotationButtons.a.visible true
screenshot rotation_wall_start.png
give Sheet1234
set MyVar.sheet_hit true
tap gameAll.games.mc5
wait 1000
# Scrambled: of the nine pieces only the second starts on its own cell.
expect gameAll.games.door.m1.x -82
expect gameAll.games.door.m1.y 0
expect gameAll.games.door.m5.x 82
expect gameAll.games.door.m5.y 0
expect gameAll.games.door.m9.x 82
expect gameAll.games.door.m9.y -82
screenshot rotation_start.png
tap gameAll.games.door.b1
wait 400
tap gameAll.games.door.b2
wait 400
tap gameAll.games.door.b3
wait 400
tap gameAll.games.door.b4
expect MyVar.puzrot true
wait 310
# Every piece home: the picture is whole before the codes' card comes.
expect gameAll.games.door.m1.x -82
expect gameAll.games.door.m1.y -82
expect gameAll.games.door.m2.x 0
expect gameAll.games.door.m2.y -82
expect gameAll.games.door.m3.x 82
expect gameAll.games.door.m4.x -82
expect gameAll.games.door.m4.y 0
expect gameAll.games.door.m5.x 0
expect gameAll.games.door.m5.y 0
expect gameAll.games.door.m6.x 82
expect gameAll.games.door.m7.y 82
expect gameAll.games.door.m8.x 0
expect gameAll.games.door.m8.y 82
expect gameAll.games.door.m9.x 82
expect gameAll.games.door.m9.y 82
screenshot rotation_whole.png
wait 100
expect gameAll.games.door.currentFrame 2
screenshot rotation_codes.png
tap gameAll.games.downbtn
expect gameAll.games.rotationTwin.currentFrame 2
expect gameAll.games.rotationButtons.a.visible false
screenshot rotation_wall_solved.png
