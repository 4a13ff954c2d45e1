# What scripts can do and read beyond walking the game: a probe and thumbnails that answer late,
# an address that fails, the clock's parts, the bar's fields, items handed over as a pick-up
# would, a drag by touch and move, the cursor, glows, child indexes and counts, timed log lines,
# spaces typed and Tab, the device keys, the volume of the music and the rate prompt's three
# answers.
net probe ok after 1500
net feed feeds/promo.xml
net images ok after 300
net images fail https://img.test/e2.png
tap gameAll.playbtn
expect-log music start bg 0.5
expect gameAll.sc 0.5
expect gameAll.scm 0
tap gameAll.skipbtn
expect gameAll.games.andInvArray ""
expect gameAll.games.ssec ""
expect gameAll.games.smin ""
expect gameAll.games.values 30

# The probe is still out: the start-up wait goes on until it answers.
wait 1400
expect root.netStatus 0
expect gameAll.bLoader.visible true
expect gameAll.games.sec 1
expect gameAll.games.ssec 01
expect gameAll.games.smin 00
wait 200
expect root.netStatus 1
expect gameAll.bLoader.visible false

# Items join the bar in the order they are given.
give Paper
give Star1
expect gameAll.games.andInvArray Paper,Star1
expect gameAll.games.tiLen 2
expect gameAll.games.Eclip Star1
expect gameAll.games.speedControl.Star1.visible true
expect gameAll.games.speedControl.Star1.x 200

# A bar item takes the hand cursor, and a drag from an off-centre grab follows the pointer:
# the item moves by what the pointer moved, and goes home when dropped on nothing.
expect gameAll.games.speedControl.numChildren 31
expect gameAll.games.speedControl.Star1.buttonMode true
move 340 445
expect root.cursor hand
touch 340 445
move 440 345
expect gameAll.games.speedControl.Star1.x 300
expect gameAll.games.speedControl.Star1.y -70
untouch 440 345
wait 500
expect gameAll.games.speedControl.Star1.x 200
expect gameAll.games.speedControl.Star1.y 30
move 5 5
expect root.cursor arrow

# A picked-up item glows; the pouch's view holds it among its parts.
tap gameAll.games.mc3
expect gameAll.games.door.box3.glow none
expect gameAll.games.door.box3.childIndex 0
expect gameAll.games.door.numChildren 1
tap gameAll.games.door.box3
expect gameAll.games.door.box3.glow #ffffff
expect gameAll.games.door.box3.glowStrength 5
wait 900
tap gameAll.games.downbtn

# Log lines can carry the game time.
log-times on
tap gameAll.games.rightbtn
expect-log ms] sound btn
log-times off
tap gameAll.games.rightbtn
expect-log sound btn
expect-no-log ms]

# The red box's windows take a space (typed in quotes to keep it); Tab moves to the next one.
tap gameAll.games.mc14
expect gameAll.games.door.txt1.focused true
type " "
expect gameAll.games.door.txt1.text " "
expect gameAll.games.door.txt2.focused true
key tab
expect gameAll.games.door.txt3.focused true
tap gameAll.games.downbtn

# Thumbnails that take 300 ms each, and one address that fails.
set gameAll.games.moreMc.seed 5
tap gameAll.games.speedControl.helpBut
tap gameAll.games.HelpMc.mgame
wait 200
tap gameAll.games.catMc.it1
wait 10
expect-log http GET https://img.test/e12.png
wait 200
expect gameAll.games.moreMc.refMc1.thumb.numChildren 0
wait 100
expect gameAll.games.moreMc.refMc1.thumb.numChildren 1
expect-log http GET https://img.test/e11.png
wait 1500
expect-log http GET https://img.test/e2.png
expect gameAll.games.moreMc.refMc5.thumb.numChildren 1
expect gameAll.games.moreMc.refMc6.thumb.numChildren 0
tap gameAll.games.moreMc.closeBtn
tap gameAll.games.catMc.closeBtn
tap gameAll.games.HelpMc.clsBtn

# Menu and search keys are not the game's: nothing opens, the app goes on.
key menu
key search
expect gameAll.exitBg.visible false
expect gameAll.Pause false

# Online, the back key asks for the rate prompt; each answer reaches the game.
key back
expect-log rate launch
expect gameAll.exitBg.visible true
rate later
expect-log rate answer later
rate never
expect-log rate answer never
rate now
expect-log rate answer now
expect-log rate page
expect-log rate auto off
