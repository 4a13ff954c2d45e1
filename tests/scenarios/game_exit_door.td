# Once the letter code is known, the exit door opens by itself, the clock stops and the
# congratulations screen follows.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
# Without the code the door stays closed and silent.
wait 2000
expect gameAll.games.@Symbol146_332.currentFrame 1
expect-no-log sound con
tap gameAll.games.leftbtn
set MyVar.abkopen true
set MyVar.gcount 125
tap gameAll.games.rightbtn
frames 10
expect gameAll.games.@Symbol146_332.playing true
screenshot exit_door_opening.png
frames 2
expect-log sound con
frames 40
expect gameAll.currentLabel cong
expect gameAll.games.exists false
# The opening takes 42 ticks, 1.4 s; one more second is counted in it. Its last frame falls
# with the clock's next second, and the frame goes first: the clock has stopped by then.
expect gameAll.congTime.text Your time: 02:06
screenshot cong_after_escape.png
wait 3000
expect MyVar.gcount 126
