# The start screen: its art and buttons, the music, and where its buttons lead.
expect gameAll.currentLabel start
expect-log music start bg
expect-log keep-awake on
expect gameAll.playbtn.shown true
expect gameAll.insbtn.shown true
expect gameAll.wmc.shown true
screenshot start_screen.png

# Offline, the rate button does nothing.
expect root.netStatus 2
tap gameAll.wmc
expect gameAll.currentLabel start
expect-no-log open

tap gameAll.insbtn
expect gameAll.currentLabel ins
tap gameAll.backBut
expect gameAll.currentLabel start
tap gameAll.playbtn
expect gameAll.currentLabel how
screenshot how_screen.png
