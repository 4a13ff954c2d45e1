# The code plates on the doors of cupboards 2, 7, 8 and 11 as a player meets them: each takes its
# code only once its clue has been found, uses up the item that gave the clue where there is
# one, and 500 ms later the cupboard swings open with the plate on its door; shown again, the
# cupboard stands open at once.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

# Cupboard 2, letters: JAGGY before the tile field is cleared does nothing.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
expect gameAll.games.door.lock.txt1.focused true
screenshot locks_plate4_unsolved.png
type JAGGY
expect gameAll.games.door.lock.txt5.text Y
expect MyVar.jaggyopen false
wait 600
expect gameAll.games.door.currentFrame 1
set MyVar.jaggyknow true
tap gameAll.games.downbtn
tap gameAll.games.mc12
expect gameAll.games.door.lock.txt1.text ""
# Keys typed while the pause dialog shows go nowhere; on continue the plate has its focus back.
key back
expect gameAll.exitBg.visible true
expect gameAll.games.door.lock.txt1.focused false
type J
expect gameAll.games.door.lock.txt1.text ""
tap gameAll.exitBg.conBtn
expect gameAll.games.door.lock.txt1.focused true
type jaggy
expect-log sound correct
expect MyVar.jaggyopen true
expect gameAll.games.swipe true
wait 500
expect gameAll.games.door.currentLabel a2
expect gameAll.games.door.lock.exists false
expect-log sound door
frames 4
screenshot locks_plate4_opening.png
frames 5
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
expect gameAll.games.door.star1.visible true
expect gameAll.games.door.sheet1.visible true
screenshot locks_plate4_solved.png
tap gameAll.games.downbtn
expect gameAll.games.@Symbol25copy7_306.currentLabel a3
screenshot locks_plate4_wall.png
tap gameAll.games.mc12
expect gameAll.games.door.currentLabel a3
expect-no-log sound door

# Cupboard 8, four digits: the digits of the flag's name are not the code; the code before the
# watch has been seen does nothing; then it uses up the second box.
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f1
give Box2
tap gameAll.games.mc6
expect gameAll.games.currentLabel f19
screenshot locks_plate7_unsolved.png
type 0934
expect MyVar.number0932open false
set MyVar.watchreach true
tap gameAll.games.door.lock.txt4
type 2
expect gameAll.games.door.lock.txt4.text 2
expect MyVar.number0932open false
tap gameAll.games.door.lock.txt4
type 4
expect MyVar.number0932open true
expect gameAll.games.andInvArray ""
expect gameAll.games.speedControl.Box2.visible false
wait 500
expect-log sound door
frames 10
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot locks_plate7_solved.png

# Cupboard 11, two digits, once the colour wheels are solved: it uses up the plate.
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
give Plate
set MyVar.colorpaperopen true
tap gameAll.games.mc2
expect gameAll.games.currentLabel f26
screenshot locks_plate8_unsolved.png
type 5
expect MyVar.number55open false
type 5
expect MyVar.number55open true
expect gameAll.games.andInvArray ""
wait 500
frames 10
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot locks_plate8_solved.png

# Cupboard 7, five digits, once the number box is solved: it uses up the piece.
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
give Piece
give Redpaper
tap gameAll.games.mc21
expect gameAll.games.currentLabel f14
screenshot locks_plate5_unsolved.png
type 52896
expect MyVar.number52896open false
set MyVar.number57896open true
tap gameAll.games.door.lock.txt5
type 6
expect MyVar.number52896open true
expect gameAll.games.andInvArray Redpaper
wait 500
frames 6
screenshot locks_plate5_opening.png
frames 6
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot locks_plate5_solved.png
tap gameAll.games.downbtn
expect gameAll.games.@Symbol50copy_431.currentLabel a3
screenshot locks_plate5_wall.png
