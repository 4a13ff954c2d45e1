# What the items show when they are looked at in the hand: the paper unfolds on its symbols,
# the box's lid lifts on three dice, the red envelope gives its card of wheels, the wooden tag
# turns over on its number, the tin's tab and then the watch inside are tapped and the watch
# runs down to its time, the colour card unfolds. Each plays once; the next look shows it at
# rest; play again plays them all again.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Paper
give Box
give Redpaper
give Piece

tap gameAll.games.speedControl.Paper
expect gameAll.games.currentLabel f5
expect @Symbol20copy_487.playing true
frames 1
expect gameAll.games.swipe true
frames 4
screenshot reveals_f5_unfolding.png
frames 5
expect MyVar.paper_hit true
expect @Symbol20copy_487.currentLabel a3
expect gameAll.games.swipe false
screenshot reveals_f5_paper.png
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Paper
expect @Symbol20copy_487.currentLabel a3
expect @Symbol20copy_487.playing false
expect gameAll.games.swipe false
tap gameAll.games.closebtn

tap gameAll.games.speedControl.Box
expect gameAll.games.currentLabel f9
expect gameAll.games.door.currentFrame 1
frames 5
screenshot reveals_f9_lid.png
frames 5
expect MyVar.box_hit true
expect gameAll.games.door.currentFrame 1
expect gameAll.games.swipe true
wait 500
expect gameAll.games.door.currentFrame 2
expect gameAll.games.swipe false
screenshot reveals_f9_dice.png
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Box
expect gameAll.games.door.currentFrame 2
tap gameAll.games.closebtn

tap gameAll.games.speedControl.Redpaper
expect gameAll.games.currentLabel f12
expect-no-log sound paper
frames 1
expect-log sound paper
frames 5
screenshot reveals_f12_card.png
frames 5
expect MyVar.redpaper_hit true
screenshot reveals_f12_wheels.png
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Redpaper.currentFrame 2
tap gameAll.games.speedControl.Redpaper
expect @Symbol40copy4_828.currentLabel a3
expect-no-log sound paper
tap gameAll.games.closebtn

tap gameAll.games.speedControl.Piece
expect gameAll.games.currentLabel f13
frames 16
expect gameAll.games.swipe true
screenshot reveals_f13_turning.png
frames 16
expect MyVar.reach true
expect gameAll.games.swipe false
screenshot reveals_f13_number.png
tap gameAll.games.closebtn

# The tin: the tab first; the watch can only be tapped once the lid is off.
give Box2
tap gameAll.games.speedControl.Box2
expect gameAll.games.currentLabel f18
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.watch.exists false
screenshot reveals_f18_tin.png
tap gameAll.games.door.tab
expect-log sound btn
expect MyVar.tab true
expect gameAll.games.door.currentFrame 2
screenshot reveals_f18_watch.png
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Box2.currentFrame 2
tap gameAll.games.speedControl.Box2
expect gameAll.games.door.currentFrame 2
tap gameAll.games.door.watch
expect MyVar.watch true
expect gameAll.games.door.currentFrame 3
expect @Symbol54copy2_938.playing true
frames 5
expect gameAll.games.swipe true
frames 5
expect MyVar.watchreach true
expect gameAll.games.swipe false
screenshot reveals_f18_time.png
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Box2
expect gameAll.games.door.currentFrame 3
expect @Symbol54copy2_938.currentLabel a3
tap gameAll.games.closebtn

give Colorpaper
tap gameAll.games.speedControl.Colorpaper
expect gameAll.games.currentLabel f23
frames 6
screenshot reveals_f23_unfolding.png
frames 5
expect MyVar.colorpaper_hit true
screenshot reveals_f23_colours.png
tap gameAll.games.closebtn

# Play again: the first look plays each of them again.
set gameAll.currentLabel cong
tap gameAll.plyAgain
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Paper
give Box
tap gameAll.games.speedControl.Paper
expect @Symbol20copy_487.playing true
frames 11
expect MyVar.paper_hit true
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Box
expect gameAll.games.door.currentFrame 1
expect @Symbol30copy_806.playing true
