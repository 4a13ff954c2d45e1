# The bar's arrows never leave the items between slots: a short click moves the bar by one
# whole slot, and an arrow let go after a while glides on to the next whole slot.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Paper
give Star1
give Sheet1
give Box
give Piece
give Redpaper
expect gameAll.games.speedControl.Paper.x -100
expect gameAll.games.speedControl.Redpaper.x 400

# A click: one slot to the right, however short the press.
tap gameAll.games.Larrow
frames 15
expect gameAll.games.speedControl.Paper.x 0
expect gameAll.games.speedControl.Redpaper.x 500
screenshot bar_after_click.png

# Held for four frames (40 px), then let go: on to the next slot, not stuck at 40.
press gameAll.games.Rarrow
frames 4
release gameAll.games.Rarrow
expect gameAll.games.invMoveNum 0
frames 15
expect gameAll.games.speedControl.Paper.x -100
expect gameAll.games.speedControl.Redpaper.x 400

# Held past the end stop: it stops there, on a whole slot.
press gameAll.games.Larrow
frames 40
release gameAll.games.Larrow
frames 15
expect gameAll.games.speedControl.Paper.x 100
expect gameAll.games.speedControl.Redpaper.x 600
