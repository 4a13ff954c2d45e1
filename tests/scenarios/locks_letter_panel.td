# The letter panel beside the exit: three letters that are not the answer make it deaf for
# 500 ms, and a fourth tap in that time does nothing; the answer before the cat is on its board
# counts as a wrong one; letters typed on the keyboard spell as the keys do; the answer with the
# cat in place uses up the board and hands over to the exit door, which opens by itself.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc16
expect gameAll.games.currentLabel f38
expect gameAll.games.door.txt.focused true
expect gameAll.games.door.txt.text ""
screenshot locks_letters_unsolved.png

# K, A, B: wrong; the fourth tap within 500 ms is not heard.
tap gameAll.games.door.h11
expect-log sound type
tap gameAll.games.door.h1
expect-log sound type
tap gameAll.games.door.h2
expect-log sound type
expect gameAll.games.door.txt.text KAB
expect gameAll.games.door.lastLetter B
screenshot locks_letters_wrong.png
wait 200
tap gameAll.games.door.h3
expect-no-log sound type
expect gameAll.games.door.txt.text KAB
wait 299
expect gameAll.games.door.txt.text KAB
wait 1
expect gameAll.games.door.txt.text ""
expect gameAll.games.door.lastLetter ""
tap gameAll.games.door.h3
expect-log sound type
expect gameAll.games.door.txt.text C
wait 1000

# Letters typed on the keyboard count as taps on their keys, in either case; backspace takes
# nothing back. The answer before the cat is on the board is a wrong answer.
tap gameAll.games.downbtn
tap gameAll.games.mc16
type k
expect-log sound type
erase
expect gameAll.games.door.txt.text K
type bA
expect gameAll.games.door.txt.text KBA
expect-no-log sound correct
expect MyVar.abkopen false
expect-log sound type
expect-log sound type
type Q
expect-no-log sound type
expect gameAll.games.door.txt.text KBA
wait 500
expect gameAll.games.door.txt.text ""

# The cat on its board: the answer takes the board and, 200 ms later, shows the exit door.
set MyVar.animal_hit true
give Board
tap gameAll.games.door.h11
tap gameAll.games.door.h2
tap gameAll.games.door.h1
expect-log sound correct
expect MyVar.abkopen true
expect gameAll.games.andInvArray ""
expect gameAll.games.speedControl.Board.visible false
expect gameAll.games.swipe true
screenshot locks_letters_solved.png
wait 199
expect gameAll.games.currentLabel f38
wait 1
expect gameAll.games.currentLabel f2
expect gameAll.games.@Symbol146_332.playing true
expect gameAll.games.swipe true
frames 12
expect-log sound con
frames 31
expect gameAll.currentLabel cong
