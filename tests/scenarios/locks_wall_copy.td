# The plate on the copy of cupboard 7 seen across the room on wall f3 takes the same code as the
# cupboard's own, with a keyboard, at any time: it needs no solved number box and keeps the piece
# in the bar. The copy swings open there and gives input back at the end of its run; the cupboard
# itself is open from then on.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Piece
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
expect gameAll.games.@Symbol50copy_431.currentFrame 1
expect gameAll.games.@Symbol51copy5_436.txt1.focused true
screenshot locks_wall_copy_unsolved.png
type 5289
expect MyVar.number52896open false
type 6
expect-log sound correct
expect MyVar.number52896open true
expect MyVar.number57896open false
expect gameAll.games.andInvArray Piece
expect gameAll.games.swipe true
wait 500
expect gameAll.games.@Symbol50copy_431.currentFrame 2
expect gameAll.games.@Symbol50copy_431.lock.exists false
expect-no-log sound door
frames 8
expect gameAll.games.@Symbol50copy_431.currentFrame 10
expect gameAll.games.swipe true
frames 1
expect gameAll.games.swipe false
frames 1
expect gameAll.games.@Symbol50copy_431.currentLabel a3
expect gameAll.games.@Symbol50copy_431.playing false
screenshot locks_wall_copy_solved.png
tap gameAll.games.mc21
expect gameAll.games.currentLabel f14
expect gameAll.games.door.currentLabel a3
expect-no-log sound door
