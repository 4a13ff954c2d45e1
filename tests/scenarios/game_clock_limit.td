# A game left running for ever: the clock stops at its last second instead of running over,
# and its text stays a time.
net probe ok
tap gameAll.playbtn
tap gameAll.skipbtn
set MyVar.gcount 2147483646
wait 1000
expect MyVar.gcount 2147483647
expect gameAll.games.times.text 35791394:07
wait 2000
expect MyVar.gcount 2147483647
expect gameAll.games.sec 7
expect gameAll.games.min 35791394
expect gameAll.games.times.text 35791394:07
