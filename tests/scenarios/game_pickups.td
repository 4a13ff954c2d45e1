# The things that lie about the room: the tin on the stool and the pouch on the side table are
# picked up with one tap and leave the walls; the pouch, opened from the bar, gives up its leaf
# a tissue and two shoes later; the book opens once and keeps the red envelope until it is
# taken. Play again puts everything back.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

# The pouch on the main wall's side table, as it will be in the bar.
expect gameAll.games.currentLabel main
expect gameAll.games.@Symbol331_50.visible true
screenshot pickups_main_pouch.png
tap gameAll.games.mc3
expect gameAll.games.currentLabel f20
expect gameAll.games.door.box3.visible true
screenshot pickups_f20_pouch.png
tap gameAll.games.door.box3
expect-log sound collect
expect MyVar.box3_Taken true
expect gameAll.games.swipe true
wait 900
expect gameAll.games.andInvArray Box3
expect gameAll.games.door.box3.visible false
expect gameAll.games.swipe false
screenshot pickups_f20_taken.png
tap gameAll.games.downbtn
expect-log sound btn
expect gameAll.games.@Symbol331_50.visible false
tap gameAll.games.mc3
expect gameAll.games.currentLabel main

# The tin on the stool of wall f2.
tap gameAll.games.rightbtn
expect-log sound btn
tap gameAll.games.rightbtn
expect-log sound btn
expect gameAll.games.currentLabel f2
expect gameAll.games.@Symbol323_325.visible true
screenshot pickups_f2_tin.png
tap gameAll.games.mc17
expect gameAll.games.currentLabel f17
screenshot pickups_f17_tin.png
tap gameAll.games.door.box2
expect MyVar.box2_Taken true
wait 340
expect gameAll.games.door.box2.scaleX 1.5
screenshot pickups_f17_grown.png
wait 560
expect gameAll.games.andInvArray Box3,Box2
tap gameAll.games.downbtn
expect-log sound btn
expect gameAll.games.@Symbol323_325.visible false

# The pouch from the bar: its flap lifts by itself on the first look inside.
tap gameAll.games.speedControl.Box3
expect gameAll.games.currentLabel f21
expect gameAll.games.speedControl.Box3.visible false
expect gameAll.games.door.currentFrame 1
frames 4
expect gameAll.games.swipe true
screenshot pickups_f21_opening.png
frames 6
expect MyVar.box3_hit true
expect gameAll.games.door.currentFrame 2
expect gameAll.games.swipe false
expect gameAll.games.door.door.currentFrame 1
screenshot pickups_f21_tissue.png
tap gameAll.games.door.door.tab1
expect-log sound btn
expect MyVar.tab1 true
expect gameAll.games.door.door.currentLabel a2
expect gameAll.games.swipe false
frames 3
screenshot pickups_f21_tissue_going.png
frames 3
expect gameAll.games.door.door.currentLabel a3
screenshot pickups_f21_shoes.png

# Left after the tissue, the pouch is found at its shoes; in the bar it shows open.
tap gameAll.games.closebtn
expect gameAll.games.currentLabel f2
expect gameAll.games.speedControl.Box3.visible true
expect gameAll.games.speedControl.Box3.currentFrame 2
tap gameAll.games.speedControl.Box3
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.door.currentLabel a3
expect-no-log sound btn
tap gameAll.games.door.door.shoe
expect-log sound btn
expect MyVar.shoe true
frames 10
expect gameAll.games.door.door.currentLabel a5
screenshot pickups_f21_one_shoe.png
tap gameAll.games.door.door.shoe1
expect MyVar.shoe1 true
frames 9
expect gameAll.games.door.door.currentLabel a7
screenshot pickups_f21_leaf.png
tap gameAll.games.door.door.icon3
expect-log sound collect
expect MyVar.icon3_Taken true
expect gameAll.games.swipe true
wait 900
expect gameAll.games.currentLabel f2
expect gameAll.games.andInvArray Box2,Icon3
expect gameAll.games.speedControl.Box3.visible false
expect gameAll.games.swipe false
screenshot pickups_leaf_in_bar.png

# The book on the lectern of wall f3.
tap gameAll.games.rightbtn
expect-log sound btn
expect gameAll.games.currentLabel f3
expect gameAll.games.@Symbol37copy_427.currentFrame 1
tap gameAll.games.mc18
expect gameAll.games.currentLabel f11
expect gameAll.games.door.currentFrame 1
screenshot pickups_f11_closed.png
tap gameAll.games.door.book
expect-log sound btn
expect MyVar.book true
expect gameAll.games.door.playing true
frames 1
expect gameAll.games.swipe true
frames 2
screenshot pickups_f11_opening.png
frames 5
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot pickups_f11_open.png
tap gameAll.games.downbtn
expect-log sound btn
expect gameAll.games.@Symbol37copy_427.currentLabel a3
expect gameAll.games.@Symbol318_428.visible true
screenshot pickups_f3_book_open.png
tap gameAll.games.mc18
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.playing false
expect-no-log sound btn
tap gameAll.games.door.redpaper
expect MyVar.redpaper_Taken true
wait 900
expect gameAll.games.andInvArray Box2,Icon3,Redpaper
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.redpaper.visible false
screenshot pickups_f11_emptied.png
tap gameAll.games.downbtn
expect gameAll.games.@Symbol37copy_427.currentLabel a3
expect gameAll.games.@Symbol318_428.visible false
tap gameAll.games.mc18
expect gameAll.games.currentLabel f3

# Play again: the tin, the pouch and the book are back as they were.
set gameAll.currentLabel cong
tap gameAll.plyAgain
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.@Symbol331_50.visible true
tap gameAll.games.mc3
expect gameAll.games.door.box3.visible true
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.@Symbol323_325.visible true
tap gameAll.games.rightbtn
expect gameAll.games.@Symbol37copy_427.currentFrame 1
tap gameAll.games.mc18
expect gameAll.games.door.currentFrame 1
