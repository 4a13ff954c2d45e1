# The red wall box and the ochre strongbox, whose compartments are built in: solved, each opens
# by itself without a sound of its own and offers its piece; taken, the piece joins the bar;
# shown again, each stands open and empty at once, silent, and so do their copies on the walls.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
set MyVar.puzrot true

# The red box on wall f2.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
expect gameAll.games.@Symbol114copy6_329.currentFrame 1
tap gameAll.games.mc14
expect gameAll.games.currentLabel f33
expect gameAll.games.door.txt1.focused true
screenshot locks_redbox_unsolved.png
type B1
expect-no-log sound correct
type 7
expect-log sound correct
expect MyVar.b17open true
expect gameAll.games.swipe true
wait 500
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.playing true
frames 4
screenshot locks_redbox_opening.png
frames 3
expect gameAll.games.door.currentFrame 9
expect gameAll.games.swipe false
frames 1
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.playing false
expect-no-log sound door
screenshot locks_redbox_solved.png
tap gameAll.games.door.piece2
expect MyVar.piece2_Taken true
wait 850
expect gameAll.games.andInvArray Piece2
expect gameAll.games.door.piece2.visible false
tap gameAll.games.downbtn
expect gameAll.games.@Symbol114copy6_329.currentLabel a3
expect gameAll.games.@Symbol114copy6_329.piece2.visible false
screenshot locks_redbox_wall_open.png
# Its hotspot is gone with the piece; the box is seen open from across the room only.
tap gameAll.games.mc14
expect gameAll.games.currentLabel f2
expect-no-log sound door

# The strongbox on wall f1: the lid lifts, the piece stands up out of it.
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f1
expect gameAll.games.@Symbol117copy2_289.currentFrame 1
tap gameAll.games.mc11
expect gameAll.games.currentLabel f34
screenshot locks_strongbox_unsolved.png
type ck2
expect MyVar.ck2open true
wait 500
frames 4
screenshot locks_strongbox_opening.png
frames 4
expect gameAll.games.door.currentLabel a3
expect gameAll.games.swipe false
screenshot locks_strongbox_solved.png
# Left before the piece is taken: the box is open at once, the piece still offered.
tap gameAll.games.downbtn
expect gameAll.games.@Symbol117copy2_289.currentLabel a3
expect gameAll.games.@Symbol117copy2_289.piece3.visible true
screenshot locks_strongbox_wall_open.png
tap gameAll.games.mc11
expect gameAll.games.door.currentLabel a3
expect gameAll.games.door.playing false
tap gameAll.games.door.piece3
wait 850
expect gameAll.games.andInvArray Piece2,Piece3
