# The walls show their close-ups as they stand: the number box beside cupboard 7 covered, with
# its wheels, then open; the keypad's copy shut, then open once the keypad is; locker 13 with
# its padlock until it comes off; the letter panel and the paper clue's holder in their
# close-ups' layout (seen on the screenshots).
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
expect gameAll.games.@KeypadWallCopy.currentFrame 1
expect gameAll.games.fieldTwin.currentFrame 1
expect gameAll.games.paperTwin.currentFrame 1
screenshot copies_f1_start.png
tap gameAll.games.rightbtn
screenshot copies_f2.png
tap gameAll.games.rightbtn
expect gameAll.games.@NumberBoxCopy.currentFrame 1
screenshot copies_f3_covered.png

set MyVar.piecebox_hit true
tap gameAll.games.leftbtn
tap gameAll.games.rightbtn
expect gameAll.games.@NumberBoxCopy.currentFrame 2
tap gameAll.games.mc21
expect gameAll.games.numbox.currentFrame 2
tap gameAll.games.downbtn
set MyVar.number57896open true
tap gameAll.games.leftbtn
tap gameAll.games.rightbtn
expect gameAll.games.@NumberBoxCopy.currentFrame 3
screenshot copies_f3_open.png
tap gameAll.games.mc21
expect gameAll.games.numbox.currentFrame 3

tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
set MyVar.dgnopen true
tap gameAll.games.leftbtn
tap gameAll.games.rightbtn
expect gameAll.games.@KeypadWallCopy.currentFrame 2
expect gameAll.games.@KeypadWallCopy.icon1.visible true
screenshot copies_f1_keypad_open.png

# Locker 13 on wall "f3" wears its padlock until the iron key takes it off.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.@PadlockCopy.a.visible true
screenshot copies_f3_padlock.png
set MyVar.lock1_hit true
tap gameAll.games.leftbtn
tap gameAll.games.rightbtn
expect gameAll.games.@PadlockCopy.a.visible false
