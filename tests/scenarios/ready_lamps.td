# A lock or puzzle whose answer waits for a step done elsewhere carries a small lamp: dark
# while that step is still to do, so that a right answer then counts for nothing, and lit once
# it is done. A complete wrong answer shakes the lock for a moment, with the sound off too.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

# Cupboard 2's plate: JAGGY before the tile field is cleared. Dark lamp, and the plate shakes.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
expect gameAll.games.door.lock.ready.currentFrame 1
screenshot lamp_dark_plate.png
type JAGGY
expect MyVar.jaggyopen false
expect gameAll.games.door.lock.x 5
wait 400
expect gameAll.games.door.lock.x 0
expect gameAll.games.door.lock.txt5.text Y
set MyVar.jaggyknow true
tap gameAll.games.downbtn
tap gameAll.games.mc12
expect gameAll.games.door.lock.ready.currentFrame 2
screenshot lamp_lit_plate.png
type JAGGY
expect MyVar.jaggyopen true
wait 3000
tap gameAll.games.downbtn

# The letter panel: dark until the cat is on the board; three wrong letters shake it.
tap gameAll.games.mc16
expect gameAll.games.currentLabel f38
expect gameAll.games.@Symbol146copy2_1056.ready.currentFrame 1
tap gameAll.games.@Symbol146copy2_1056.h11
tap gameAll.games.@Symbol146copy2_1056.h2
tap gameAll.games.@Symbol146copy2_1056.h1
expect MyVar.abkopen false
expect gameAll.games.@Symbol146copy2_1056.x 405
screenshot lamp_dark_letters.png
wait 600
set MyVar.animal_hit true
tap gameAll.games.downbtn
tap gameAll.games.mc16
expect gameAll.games.@Symbol146copy2_1056.ready.currentFrame 2
screenshot lamp_lit_letters.png

# The keypad: dark before the poster of view f15 has been looked at in this game.
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.mc10
expect gameAll.games.currentLabel f16
expect gameAll.games.@jhgjhcopy5_880.ready.currentFrame 1
tap gameAll.games.@jhgjhcopy5_880.b13
tap gameAll.games.@jhgjhcopy5_880.b15
tap gameAll.games.@jhgjhcopy5_880.b25
expect MyVar.dgnopen false
expect gameAll.games.@jhgjhcopy5_880.x 405
screenshot lamp_dark_keypad.png
set MyVar.dgnknow true
tap gameAll.games.downbtn
tap gameAll.games.mc10
expect gameAll.games.@jhgjhcopy5_880.ready.currentFrame 2
screenshot lamp_lit_keypad.png

# The rotation board: lit once the four quarters are on the sheet panel.
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.mc5
expect gameAll.games.@Symbol113copy6_995.ready.currentFrame 1
screenshot lamp_dark_rotation.png
set MyVar.sheet_hit true
tap gameAll.games.downbtn
tap gameAll.games.mc5
expect gameAll.games.@Symbol113copy6_995.ready.currentFrame 2
screenshot lamp_lit_rotation.png

# The plate's colour wheels: lit once the colour card has been read.
give Plate
tap gameAll.games.speedControl.Plate
expect gameAll.games.currentLabel f25
expect gameAll.games.door.door1.ready.currentFrame 1
screenshot lamp_dark_wheels.png
tap gameAll.games.closebtn
set MyVar.colorpaper_hit true
tap gameAll.games.speedControl.Plate
expect gameAll.games.door.door1.ready.currentFrame 2
screenshot lamp_lit_wheels.png

# The dice beside cupboard 4's hatch: the lamp lights up as the hatch opens, in the same view.
tap gameAll.games.closebtn
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc13
expect gameAll.games.currentLabel f10
expect gameAll.games.door.dice.ready.currentFrame 1
screenshot lamp_dark_dice.png
tap gameAll.games.@Symbol7copy8_809.d4open
expect MyVar.number960 true
wait 1500
expect gameAll.games.door.dice.ready.currentFrame 2
screenshot lamp_lit_dice.png

# The three small locks wait for the rotation board's codes; the number box for its card.
tap gameAll.games.downbtn
tap gameAll.games.mc14
expect gameAll.games.@Symbol114copy5_1028.ready.currentFrame 1
screenshot lamp_dark_redbox.png
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.mc8
expect gameAll.games.@Symbol110copy_1026.ready.currentFrame 1
screenshot lamp_dark_safe.png
tap gameAll.games.downbtn
tap gameAll.games.mc11
expect gameAll.games.@Symbol117_1029.ready.currentFrame 1
screenshot lamp_dark_strongbox.png
tap gameAll.games.downbtn
tap gameAll.games.mc6
expect gameAll.games.@Symbol59copy2_943.ready.currentFrame 1
screenshot lamp_dark_plate7.png
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc21
expect gameAll.games.@Symbol28copy_831.ready.currentFrame 1
expect gameAll.games.@Symbol51copy2_879.ready.currentFrame 1
screenshot lamp_dark_numbox.png
