# The lock box and the padlocked locker, as a player meets them: the lock box's keyhole cover
# slides aside the first time it is looked at; the key dropped in it turns, the box opens and
# its iron key takes its place in the bar; dropped on the locker's padlock, the iron key turns,
# the padlock comes off and the locker opens by itself on the fourth star and sheet.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Lock
give Key
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
expect-log sound btn
expect-log sound btn
expect-log sound btn

# The lock box, first look: the cover over its keyhole slides aside.
tap gameAll.games.speedControl.Lock
expect gameAll.games.currentLabel f28
expect gameAll.games.speedControl.Lock.visible false
expect gameAll.games.door1.currentFrame 1
frames 5
expect gameAll.games.swipe true
screenshot locks_f28_cover.png
frames 5
expect MyVar.lock_hit true
expect gameAll.games.door1.currentFrame 1
wait 300
expect gameAll.games.door1.currentFrame 2
expect gameAll.games.swipe false
expect gameAll.games.door1.door.currentFrame 1
screenshot locks_f28_keyhole.png

# A key dropped beside the box comes back to the bar.
drag gameAll.games.speedControl.Key 100 100
wait 10
expect MyVar.key_hit false
expect gameAll.games.andInvArray Lock,Key

# Dropped on the box, it goes in and turns.
drag gameAll.games.speedControl.Key gameAll.games.door1.hit
expect-log sound click
expect MyVar.key_hit true
expect gameAll.games.speedControl.Key.visible false
expect gameAll.games.door1.door.playing true
expect gameAll.games.swipe true
expect-no-log sound key
frames 5
screenshot locks_f28_key_going_in.png
frames 6
expect-log sound key
frames 6
screenshot locks_f28_box_opening.png
frames 7
expect gameAll.games.door1.door.currentLabel aa
expect-log sound collect
expect gameAll.games.swipe true
screenshot locks_f28_iron_key.png
wait 900
expect gameAll.games.currentLabel f3
expect gameAll.games.andInvArray Lock1
expect gameAll.games.speedControl.Lock.visible false
expect gameAll.games.speedControl.Lock1.visible true
expect gameAll.games.swipe false

# The locker of wall f3, padlocked.
tap gameAll.games.mc22
expect gameAll.games.currentLabel f29
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.door1.currentFrame 1
screenshot locks_f29_padlocked.png
drag gameAll.games.speedControl.Lock1 150 150
wait 10
expect MyVar.lock1_hit false
drag gameAll.games.speedControl.Lock1 gameAll.games.door.door1.hit
expect MyVar.lock1_hit true
expect gameAll.games.andInvArray ""
expect gameAll.games.door.door1.playing true
expect gameAll.games.swipe true
frames 4
screenshot locks_f29_key_in.png
frames 6
expect-log sound key
frames 8
screenshot locks_f29_padlock_off.png
frames 6
expect gameAll.games.door.currentFrame 2
expect MyVar.lock2_hit true
expect-log sound door
expect gameAll.games.swipe true
frames 4
screenshot locks_f29_opening.png
frames 4
expect gameAll.games.door.door.currentLabel a3
expect gameAll.games.swipe false
screenshot locks_f29_open.png
tap gameAll.games.door.door.star4
wait 900
tap gameAll.games.door.door.sheet4
wait 900
expect gameAll.games.andInvArray Star4,Sheet4
frames 10
tap gameAll.games.downbtn
expect gameAll.games.@Symbol97copy2_458.currentLabel a5

# Play again: the padlock hangs on the locker again.
set gameAll.currentLabel cong
tap gameAll.plyAgain
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main
set gameAll.games.currentLabel f29
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.door1.currentFrame 1
