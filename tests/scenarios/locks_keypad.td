# The numbered keypad: only the first three taps of a visit count; keys 13, 15 and 25 in this
# order open it, but only once the poster of the main wall has been seen. Every key lights up for
# 300 ms when tapped. Opened, it rolls up its shutter and offers the moon icon.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
tap gameAll.games.mc10
expect gameAll.games.currentLabel f16
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.b13.num.text 13
screenshot locks_keypad_unsolved.png

# The right keys before the poster was seen: the keypad stays shut for this visit.
tap gameAll.games.door.b13
expect-log sound type
expect gameAll.games.door.b13.currentFrame 2
wait 299
expect gameAll.games.door.b13.currentFrame 2
wait 1
expect gameAll.games.door.b13.currentFrame 1
tap gameAll.games.door.b15
tap gameAll.games.door.b25
expect gameAll.games.door.counted 3
expect gameAll.games.door.correct 3
expect gameAll.games.swipe false
wait 1000
expect gameAll.games.door.enter.currentFrame 1
expect MyVar.dgnopen false

# The poster seen, a wrong order: unable to open until the view is shown again, and later taps
# only light their keys.
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.mc1
expect gameAll.games.currentLabel f15
expect MyVar.dgnknow true
screenshot locks_keypad_poster.png
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.mc10
expect gameAll.games.door.counted 0
tap gameAll.games.door.b13
tap gameAll.games.door.b25
tap gameAll.games.door.b15
expect gameAll.games.door.counted 3
expect gameAll.games.door.correct 1
tap gameAll.games.door.b13
tap gameAll.games.door.b15
tap gameAll.games.door.b25
expect gameAll.games.door.counted 3
expect gameAll.games.door.b25.currentFrame 2
wait 1000
expect MyVar.dgnopen false

# A stray first tap uses up one of the three.
tap gameAll.games.downbtn
tap gameAll.games.mc10
tap gameAll.games.door.b14
tap gameAll.games.door.b13
tap gameAll.games.door.b15
tap gameAll.games.door.b25
expect gameAll.games.door.correct 0
wait 1000
expect MyVar.dgnopen false

# 13, 15, 25 as the first taps: the mechanism runs 500 ms later and the keypad opens.
tap gameAll.games.downbtn
tap gameAll.games.mc10
tap gameAll.games.door.b13
tap gameAll.games.door.b15
tap gameAll.games.door.b25
expect gameAll.games.door.correct 3
expect gameAll.games.swipe true
wait 499
expect gameAll.games.door.enter.currentFrame 1
wait 1
expect gameAll.games.door.enter.currentFrame 2
expect-log sound click
frames 3
screenshot locks_keypad_opening.png
frames 3
expect MyVar.dgnopen true
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.enter.exists false
expect gameAll.games.swipe false
screenshot locks_keypad_solved.png
tap gameAll.games.door.icon1
expect-log sound collect
expect MyVar.icon1_Taken true
wait 150
screenshot locks_keypad_taking.png
wait 700
expect gameAll.games.andInvArray Icon1
tap gameAll.games.downbtn
tap gameAll.games.mc10
expect gameAll.games.currentLabel f1
