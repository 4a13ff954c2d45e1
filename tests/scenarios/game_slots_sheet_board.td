# The four quarters of the torn sheet laid on the sheet panel and the brass cat set into the
# board, as a player does it: a quarter pressed on a wall opens the panel, each one dropped
# settles into its corner, leaving the panel puts the sheet in the bar as far as it goes, the
# last quarter mends the sheet; the cat fills the board's recess and the plate shows its word,
# for good; play again clears both.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

give Sheet1
give Sheet2
give Sheet3
give Sheet4
set MyVar.sheet1_Taken true
set MyVar.sheet2_Taken true
set MyVar.sheet3_Taken true
set MyVar.sheet4_Taken true
press gameAll.games.speedControl.Sheet3
release gameAll.games.speedControl.Sheet3
expect gameAll.games.currentLabel f30
expect gameAll.games.door.currentFrame 1
screenshot slots_sheets_empty.png
drag gameAll.games.speedControl.Sheet3 gameAll.games.door.hit
expect-log sound click
expect MyVar.sheet3_hit true
expect gameAll.games.door.d3.currentFrame 2
expect gameAll.games.swipe true
frames 3
screenshot slots_sheets_placing.png
frames 5
expect gameAll.games.door.d3.currentLabel a3
expect gameAll.games.swipe false
expect MyVar.sheet_hit false

# Leaving the panel puts the sheet in the bar, one quarter on it.
tap gameAll.games.closebtn
expect gameAll.games.currentLabel main
expect gameAll.games.speedControl.Sheet1234.visible true
expect gameAll.games.speedControl.Sheet1234.d3.visible true
expect gameAll.games.speedControl.Sheet1234.d1.visible false
expect gameAll.games.andInvArray Sheet1,Sheet2,Sheet4,Sheet1234

# A quarter now drags from anywhere; the sheet itself opens the panel, the quarter still in.
press gameAll.games.speedControl.Sheet1234
expect gameAll.games.currentLabel f30
expect gameAll.games.door.d3.currentLabel a3
expect gameAll.games.swipe false
drag gameAll.games.speedControl.Sheet1 gameAll.games.door.hit
frames 8
drag gameAll.games.speedControl.Sheet4 gameAll.games.door.hit
frames 8
screenshot slots_sheets_three.png
drag gameAll.games.speedControl.Sheet2 gameAll.games.door.hit
frames 8
expect MyVar.sheet_hit true
expect gameAll.games.swipe true
wait 400
expect gameAll.games.door.currentFrame 2
frames 6
screenshot slots_sheets_mending.png
frames 9
expect gameAll.games.door.currentFrame 17
expect gameAll.games.swipe true
frames 1
expect gameAll.games.swipe false
frames 1
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.playing false
screenshot slots_sheets_full.png
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Sheet1234.currentFrame 2
press gameAll.games.speedControl.Sheet1234
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
tap gameAll.games.closebtn

# The board and the brass cat the piece board gave.
give Board
give Animal
set MyVar.board_Taken true
set MyVar.piece_hit true
press gameAll.games.speedControl.Board
expect gameAll.games.currentLabel f37
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.word.exists false
screenshot slots_board_empty.png
drag gameAll.games.speedControl.Animal gameAll.games.door.hit
expect MyVar.animal_hit true
expect gameAll.games.door.door1.d1.currentFrame 2
expect gameAll.games.swipe true
frames 4
screenshot slots_board_placing.png
frames 3
expect gameAll.games.swipe false
expect MyVar.aaa false
frames 1
expect MyVar.aaa true
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.word.visible true
screenshot slots_board_full.png
tap gameAll.games.closebtn
press gameAll.games.speedControl.Board
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.door1.d1.currentLabel a3
expect gameAll.games.swipe false
tap gameAll.games.closebtn

# Play again: the quarters, the mended sheet and the cat are all off their panels.
set gameAll.currentLabel cong
tap gameAll.plyAgain
expect MyVar.sheet_hit false
expect MyVar.animal_hit false
expect MyVar.aaa false
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.speedControl.Sheet1234.visible false
give Sheet1
give Board
press gameAll.games.speedControl.Sheet1
release gameAll.games.speedControl.Sheet1
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.d3.currentFrame 1
tap gameAll.games.closebtn
press gameAll.games.speedControl.Board
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.door1.d1.currentFrame 1
