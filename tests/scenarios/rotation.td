# The rotation board of the main wall's frame, with the four sheets assembled: a wrong first
# press spoils the visit, and 1, 2, 3, 4 as the first four presses of the next one solve it;
# the board then shows the codes of the three small locks.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Sheet1234
set MyVar.sheet_hit true
tap gameAll.games.mc5
expect gameAll.games.currentLabel f31
wait 1000
expect gameAll.games.door.b1.num.text 1
expect gameAll.games.door.b4.num.text 4
screenshot rotation_unsolved.png
tap gameAll.games.door.b2
expect-log sound click
wait 400
tap gameAll.games.door.b1
tap gameAll.games.door.b2
tap gameAll.games.door.b3
tap gameAll.games.door.b4
expect MyVar.puzrot false
expect gameAll.games.door.taps 5
expect gameAll.games.door.correct 0

tap gameAll.games.downbtn
tap gameAll.games.mc5
expect gameAll.games.door.taps 0
tap gameAll.games.door.b1
tap gameAll.games.door.b2
tap gameAll.games.door.b3
expect MyVar.puzrot false
tap gameAll.games.door.b4
expect MyVar.puzrot true
expect-log sound correct
expect gameAll.games.sheet.visible false
expect gameAll.games.speedControl.Sheet1234.visible false
wait 400
expect gameAll.games.door.currentFrame 2
screenshot rotation_solved.png
tap gameAll.games.downbtn
expect gameAll.games.rotationTwin.currentFrame 2
expect gameAll.games.rotationButtons.a.visible false
