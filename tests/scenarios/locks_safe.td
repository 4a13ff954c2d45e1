# The wall safe as a player meets it: the code typed before the rotation puzzle is solved does
# nothing; the windows fill in the order the focus takes, a tap empties one for retyping and
# backspace keeps the focus where it was; once the puzzle is solved the code is typed again,
# small letters and all, the door swings open, the piece is taken, and the safe and its copy
# on the wall stay open and empty.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1
expect gameAll.games.@Symbol110copy_285.currentFrame 1
tap gameAll.games.mc8
expect gameAll.games.currentLabel f32
expect gameAll.games.door.currentFrame 1
expect gameAll.games.door.txt1.focused true
screenshot locks_safe_unsolved.png

# The right code too early: it stands in the windows, and nothing opens.
type 32A
expect gameAll.games.door.txt1.text 3
expect gameAll.games.door.txt2.text 2
expect gameAll.games.door.txt3.text A
expect gameAll.games.door.txt3.focused false
expect-log sound type
expect-no-log sound correct
expect MyVar.n32aopen false
wait 1000
expect gameAll.games.door.currentFrame 1

# A tap empties a window and takes the focus; the next character goes in there.
tap gameAll.games.door.txt2
expect gameAll.games.door.txt2.text ""
expect gameAll.games.door.txt2.focused true
type 7
expect gameAll.games.door.txt2.text 7
expect gameAll.games.door.txt1.focused false
# Backspace in a window leaves the focus in it.
tap gameAll.games.door.txt3
erase
expect gameAll.games.door.txt3.focused true
type b
expect gameAll.games.door.txt3.text B

# Focus order: a character in the last of three empty windows moves on to the first, then to
# the second, and with all three filled no window has the focus.
tap gameAll.games.downbtn
tap gameAll.games.mc8
expect gameAll.games.door.txt1.text ""
tap gameAll.games.door.txt3
type X
expect gameAll.games.door.txt1.focused true
type Y
expect gameAll.games.door.txt2.focused true
type Z
expect gameAll.games.door.txt1.focused false
expect gameAll.games.door.txt2.focused false
expect gameAll.games.door.txt3.focused false
expect MyVar.n32aopen false

# The puzzle solved elsewhere: shown again, the windows are empty and the code must be typed
# again; small letters count.
set MyVar.puzrot true
tap gameAll.games.downbtn
tap gameAll.games.mc8
expect gameAll.games.door.txt1.text ""
expect gameAll.games.door.txt3.text ""
type 32
expect MyVar.n32aopen false
type a
expect-log sound correct
expect MyVar.n32aopen true
expect gameAll.games.swipe true
expect gameAll.games.door.txt1.focused false
# The windows take nothing more, and the scene takes no taps.
type 9
expect gameAll.games.door.txt1.text 3
wait 480
expect gameAll.games.door.currentFrame 1
wait 20
# The lock gives input back on its frame 2, and the compartment takes it again as it opens.
expect gameAll.games.door.currentFrame 2
expect gameAll.games.door.compartment.currentFrame 1
frames 1
expect gameAll.games.door.compartment.currentFrame 2
expect-log sound door
expect gameAll.games.swipe true
frames 4
screenshot locks_safe_opening.png
frames 4
expect gameAll.games.door.compartment.currentFrame 10
expect gameAll.games.swipe false
frames 1
expect gameAll.games.door.compartment.currentLabel a3
expect MyVar.n32aopen1 true
screenshot locks_safe_solved.png

# The piece: it grows where it lies, fades, and joins the bar.
tap gameAll.games.door.compartment.piece1
expect-log sound collect
expect MyVar.piece1_Taken true
expect gameAll.games.swipe true
wait 150
screenshot locks_safe_taking.png
wait 700
expect gameAll.games.swipe false
expect gameAll.games.andInvArray Piece1
expect gameAll.games.speedControl.Piece1.visible true
expect gameAll.games.door.compartment.piece1.visible false

# Back on the wall, the safe's copy stands open and empty, and the hotspot is gone.
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
expect gameAll.games.@Symbol110copy_285.currentFrame 2
expect gameAll.games.@Symbol110copy_285.compartment.currentLabel a3
expect gameAll.games.@Symbol110copy_285.compartment.piece1.visible false
screenshot locks_safe_wall_open.png
tap gameAll.games.mc8
expect gameAll.games.currentLabel f1
