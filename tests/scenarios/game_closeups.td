# Every hotspot opens its close-up, and the down button leads back to its wall.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main
tap gameAll.games.mc1
expect gameAll.games.currentLabel f15
screenshot view_f15.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc2
expect gameAll.games.currentLabel f26
screenshot view_f26.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc3
expect gameAll.games.currentLabel f20
screenshot view_f20.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc4
expect gameAll.games.currentLabel f4
screenshot view_f4.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc5
expect gameAll.games.currentLabel f31
screenshot view_f31.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel main
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc6
expect gameAll.games.currentLabel f19
screenshot view_f19.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc7
expect gameAll.games.currentLabel f6
screenshot view_f6.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc8
expect gameAll.games.currentLabel f32
screenshot view_f32.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc9
expect gameAll.games.currentLabel f24
screenshot view_f24.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc10
expect gameAll.games.currentLabel f16
screenshot view_f16.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc11
expect gameAll.games.currentLabel f34
screenshot view_f34.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
screenshot view_f7.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc13
expect gameAll.games.currentLabel f10
screenshot view_f10.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc14
expect gameAll.games.currentLabel f33
screenshot view_f33.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc15
expect gameAll.games.currentLabel f27
screenshot view_f27.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc16
expect gameAll.games.currentLabel f38
screenshot view_f38.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc17
expect gameAll.games.currentLabel f17
screenshot view_f17.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc18
expect gameAll.games.currentLabel f11
screenshot view_f11.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc19
expect gameAll.games.currentLabel f22
screenshot view_f22.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc20
expect gameAll.games.currentLabel f36
screenshot view_f36.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc21
expect gameAll.games.currentLabel f14
screenshot view_f14.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc22
expect gameAll.games.currentLabel f29
screenshot view_f29.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc23
expect gameAll.games.currentLabel f8
screenshot view_f8.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
