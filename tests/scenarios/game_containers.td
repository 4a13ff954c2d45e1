# The containers as a player meets them: a sideboard door opened, emptied and shut by itself;
# a cupboard closed with its item inside, left, found shut and reopened; a two-item cabinet
# emptied in both orders; the twins on the walls showing each end state; play again.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600

# Container 1: open, take the paper, the door shuts itself and the sideboard hotspot is gone.
expect gameAll.games.@Symbol14copy_44.currentFrame 1
tap gameAll.games.mc4
expect gameAll.games.currentLabel f4
expect gameAll.games.door.currentFrame 1
screenshot containers_1_closed.png
tap gameAll.games.door.d1open
expect MyVar.door1_open true
expect-log sound door
expect gameAll.games.swipe true
frames 4
screenshot containers_1_opening.png
frames 4
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot containers_1_open.png
tap gameAll.games.door.paper
expect-log sound collect
expect MyVar.paper_Taken true
wait 150
screenshot containers_1_taking.png
wait 750
expect gameAll.games.andInvArray Paper
expect gameAll.games.speedControl.Paper.visible true
expect gameAll.games.door.currentLabel a4
expect-log sound door
frames 10
expect gameAll.games.door.currentLabel a5
expect gameAll.games.swipe false
screenshot containers_1_emptied.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
expect gameAll.games.@Symbol14copy_44.currentLabel a5
tap gameAll.games.mc4
expect gameAll.games.currentLabel main

# Container 3: open, close with the box inside, leave, come back, reopen, take it.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc23
expect gameAll.games.currentLabel f8
tap gameAll.games.door.d3open
expect-log sound door
frames 6
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.d3close
expect MyVar.door3_close true
expect-log sound door
frames 8
expect gameAll.games.door.currentLabel a5
screenshot containers_3_closed_again.png
tap gameAll.games.downbtn
expect gameAll.games.@Symbol27copy2_423.currentLabel a5
tap gameAll.games.mc23
expect gameAll.games.door.currentLabel a5
expect-no-log sound door
tap gameAll.games.door.d3again
expect MyVar.door3_close false
expect MyVar.door3_again false
expect-log sound door
frames 6
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.box.visible true
tap gameAll.games.downbtn
expect gameAll.games.@Symbol27copy2_423.currentLabel a3
expect gameAll.games.@Symbol27copy2_423.box.visible true
tap gameAll.games.mc23
expect gameAll.games.door.currentLabel a3
expect-no-log sound door
tap gameAll.games.door.box
wait 900
expect gameAll.games.andInvArray Paper,Box
frames 10

# Container 2, once its lock has taken the code: the sheet first, then the star.
set MyVar.jaggyopen true
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f2
expect gameAll.games.@Symbol25copy7_306.currentLabel a3
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
expect gameAll.games.door.currentLabel a3
screenshot containers_2_open.png
tap gameAll.games.door.sheet1
wait 900
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.sheet1.visible false
tap gameAll.games.downbtn
expect gameAll.games.@Symbol25copy7_306.currentLabel a3
expect gameAll.games.@Symbol25copy7_306.sheet1.visible false
expect gameAll.games.@Symbol25copy7_306.star1.visible true
screenshot containers_2_twin_half.png
tap gameAll.games.mc12
tap gameAll.games.door.star1
wait 900
expect gameAll.games.andInvArray Paper,Box,Sheet1,Star1
frames 10
expect gameAll.games.door.currentLabel a5

# Container 11, the other order: the star first, then the sheet.
set MyVar.number55open true
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc2
expect gameAll.games.currentLabel f26
tap gameAll.games.door.star3
wait 900
tap gameAll.games.door.sheet3
wait 900
expect gameAll.games.andInvArray Paper,Box,Sheet1,Star1,Star3,Sheet3
frames 10
tap gameAll.games.downbtn
expect gameAll.games.@Symbol89copy_51.currentLabel a5
screenshot containers_main_after.png

# Play again: every container shut, every item back inside.

set gameAll.currentLabel cong
tap gameAll.plyAgain
expect MyVar.door1_open false
expect MyVar.paper_Taken false
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.speedControl.Paper.visible false
expect gameAll.games.@Symbol14copy_44.currentFrame 1
expect gameAll.games.@Symbol89copy_51.currentFrame 1
tap gameAll.games.mc4
expect gameAll.games.door.currentFrame 1
tap gameAll.games.door.d1open
frames 8
expect gameAll.games.door.paper.visible true
