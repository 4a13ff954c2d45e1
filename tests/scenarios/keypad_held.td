# A key of the numbered keypad looks pushed in for as long as it is held, lights when the tap
# lands and goes back to rest; let go somewhere else, it only comes back up and counts nothing.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
tap gameAll.games.rightbtn
tap gameAll.games.mc10
expect gameAll.games.door.b13.currentFrame 1
press gameAll.games.door.b13
expect gameAll.games.door.b13.currentFrame 3
screenshot keypad_held.png
release gameAll.games.door.b13
expect gameAll.games.door.b13.currentFrame 2
expect gameAll.games.door.counted 1
wait 300
expect gameAll.games.door.b13.currentFrame 1
press gameAll.games.door.b15
expect gameAll.games.door.b15.currentFrame 3
release gameAll.games.door.b26
expect gameAll.games.door.b15.currentFrame 1
expect gameAll.games.door.b26.currentFrame 1
expect gameAll.games.door.counted 1
