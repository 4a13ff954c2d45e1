# The same game as playthrough.td solved in another order, with player actions only: cupboard 7
# opened first through the plate on its copy on wall f3 (same code, nothing needed), so the box,
# the dice, the book and the number box are never needed; the pouch and the tin before the
# poster; the locker before cupboard 11; the paper, the symbol dials and JAGGY after both.
net probe ok
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main

# 1. On f3 the copy's plate has the focus at once: 52896 opens cupboard 7 with nothing in hand.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
type 52896
expect MyVar.number52896open true
expect MyVar.number57896open false
wait 1500
tap gameAll.games.mc21
expect gameAll.games.currentLabel f14
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.star2
wait 900
tap gameAll.games.door.sheet2
wait 900
expect gameAll.games.andInvArray Star2,Sheet2
screenshot order_01_cupboard7.png
wait 600
tap gameAll.games.downbtn

# 2. The pouch first: the leaf icon under its tissue and shoes. Then the tin's tab and watch
#    give 09:34 for cupboard 8, and the poster and 13 15 25 on the keypad give the moon icon.
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc3
expect gameAll.games.currentLabel f20
tap gameAll.games.door.box3
wait 900
expect MyVar.box3_Taken true
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Box3
expect gameAll.games.currentLabel f21
wait 800
expect MyVar.box3_hit true
tap gameAll.games.door.door.tab1
wait 500
tap gameAll.games.door.door.shoe
wait 600
tap gameAll.games.door.door.shoe1
wait 600
tap gameAll.games.door.door.icon3
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Icon3
expect gameAll.games.currentLabel main
screenshot order_02_icons.png
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc17
expect gameAll.games.currentLabel f17
tap gameAll.games.door.box2
wait 900
expect MyVar.box2_Taken true
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Box2
expect gameAll.games.currentLabel f18
tap gameAll.games.door.tab
expect MyVar.tab true
tap gameAll.games.door.watch
expect MyVar.watch true
wait 800
expect MyVar.watchreach true
tap gameAll.games.closebtn
expect gameAll.games.currentLabel f2
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc6
expect gameAll.games.currentLabel f19
type 0934
expect MyVar.number0932open true
expect gameAll.games.speedControl.Box2.visible false
wait 1500
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.icon2
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Icon3,Icon2
screenshot order_02_cupboard8.png
wait 600
tap gameAll.games.downbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc1
expect gameAll.games.currentLabel f15
expect MyVar.dgnknow true
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc10
expect gameAll.games.currentLabel f16
tap gameAll.games.door.b13
tap gameAll.games.door.b15
tap gameAll.games.door.b25
wait 1500
expect MyVar.dgnopen true
tap gameAll.games.door.icon1
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Icon3,Icon2,Icon1
screenshot order_02_keypad.png
tap gameAll.games.downbtn

# 3. The three icons in the wardrobe's rail open cupboard 9: the colour card and the key.
tap gameAll.games.rightbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc19
expect gameAll.games.currentLabel f22
drag gameAll.games.speedControl.Icon1 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Icon2 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Icon3 gameAll.games.door.hit
wait 800
expect MyVar.icon_hit true
wait 1500
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.colorpaper
wait 900
tap gameAll.games.door.key
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Colorpaper,Key
screenshot order_03_cupboard9.png
wait 600
tap gameAll.games.downbtn

# 4. The locker before cupboard 11: cupboard 12's lock box, the key turned in it, the iron key
#    on the padlock: the fourth star and sheet.
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc15
expect gameAll.games.currentLabel f27
tap gameAll.games.door.d12open
wait 600
tap gameAll.games.door.lock
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Colorpaper,Key,Lock
wait 600
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Lock
expect gameAll.games.currentLabel f28
wait 800
expect MyVar.lock_hit true
drag gameAll.games.speedControl.Key gameAll.games.door1.hit
expect MyVar.key_hit true
wait 2500
expect gameAll.games.currentLabel f2
expect gameAll.games.andInvArray Star2,Sheet2,Colorpaper,Lock1
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc22
expect gameAll.games.currentLabel f29
drag gameAll.games.speedControl.Lock1 gameAll.games.door.door1.hit
expect MyVar.lock1_hit true
wait 2000
expect MyVar.lock2_hit true
expect gameAll.games.door.door.currentLabel a3
tap gameAll.games.door.door.star4
wait 900
tap gameAll.games.door.door.sheet4
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Colorpaper,Star4,Sheet4
screenshot order_04_locker.png
wait 600
tap gameAll.games.downbtn

# 5. Cupboard 10's plate, the colour card read and its colours on the plate's wheels, 55 on
#    cupboard 11: the third star and sheet.
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc9
expect gameAll.games.currentLabel f24
tap gameAll.games.door.d10open
wait 600
tap gameAll.games.door.plate
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Colorpaper,Star4,Sheet4,Plate
wait 600
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Colorpaper
expect gameAll.games.currentLabel f23
wait 600
expect MyVar.colorpaper_hit true
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Plate
expect gameAll.games.currentLabel f25
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
expect MyVar.colorpaperopen true
expect gameAll.games.speedControl.Colorpaper.visible false
screenshot order_05_wheels.png
tap gameAll.games.closebtn
expect gameAll.games.currentLabel f1
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc2
expect gameAll.games.currentLabel f26
type 55
expect MyVar.number55open true
expect gameAll.games.speedControl.Plate.visible false
wait 1500
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.star3
wait 900
tap gameAll.games.door.sheet3
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Star4,Sheet4,Star3,Sheet3
screenshot order_05_cupboard11.png
wait 600
tap gameAll.games.downbtn

# 6. The paper from the sideboard solves the symbol dials and the tile field shows JAGGY; on
#    cupboard 2's plate it gives the first star and sheet.
tap gameAll.games.mc4
tap gameAll.games.door.d1open
wait 500
tap gameAll.games.door.paper
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Star4,Sheet4,Star3,Sheet3,Paper
expect MyVar.paper_Taken true
wait 600
tap gameAll.games.downbtn
tap gameAll.games.speedControl.Paper
expect gameAll.games.currentLabel f5
wait 800
expect MyVar.paper_hit true
tap gameAll.games.closebtn
tap gameAll.games.rightbtn
tap gameAll.games.mc7
expect gameAll.games.currentLabel f6
tap gameAll.games.speedControl.Paper
expect MyVar.clue_hit true
wait 1000
expect gameAll.games.speedControl.Paper.visible false
screenshot order_06_clue.png
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d1
wait 500
tap gameAll.games.door.symbols.d2
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
wait 500
tap gameAll.games.door.symbols.d3
wait 500
expect MyVar.symbolopen true
wait 1500
expect MyVar.symopen true
screenshot order_06_tiles.png
tap gameAll.games.door.tiles.a1
tap gameAll.games.door.tiles.a2
tap gameAll.games.door.tiles.a3
tap gameAll.games.door.tiles.a4
tap gameAll.games.door.tiles.a5
tap gameAll.games.door.tiles.a6
tap gameAll.games.door.tiles.a7
tap gameAll.games.door.tiles.a8
tap gameAll.games.door.tiles.a9
tap gameAll.games.door.tiles.a10
tap gameAll.games.door.tiles.a11
tap gameAll.games.door.tiles.a12
tap gameAll.games.door.tiles.a13
tap gameAll.games.door.tiles.a14
tap gameAll.games.door.tiles.a15
tap gameAll.games.door.tiles.a16
tap gameAll.games.door.tiles.a17
tap gameAll.games.door.tiles.a18
tap gameAll.games.door.tiles.a19
tap gameAll.games.door.tiles.a20
tap gameAll.games.door.tiles.a21
tap gameAll.games.door.tiles.a22
tap gameAll.games.door.tiles.a23
tap gameAll.games.door.tiles.a24
tap gameAll.games.door.tiles.a25
tap gameAll.games.door.tiles.a26
tap gameAll.games.door.tiles.a27
tap gameAll.games.door.tiles.a28
tap gameAll.games.door.tiles.a29
tap gameAll.games.door.tiles.a30
tap gameAll.games.door.tiles.a31
tap gameAll.games.door.tiles.a32
tap gameAll.games.door.tiles.a33
tap gameAll.games.door.tiles.a34
tap gameAll.games.door.tiles.a35
tap gameAll.games.door.tiles.a36
tap gameAll.games.door.tiles.a37
tap gameAll.games.door.tiles.a38
tap gameAll.games.door.tiles.a39
tap gameAll.games.door.tiles.a40
tap gameAll.games.door.tiles.a41
tap gameAll.games.door.tiles.a42
tap gameAll.games.door.tiles.a43
tap gameAll.games.door.tiles.a44
tap gameAll.games.door.tiles.a45
tap gameAll.games.door.tiles.a46
tap gameAll.games.door.tiles.a47
tap gameAll.games.door.tiles.a48
tap gameAll.games.door.tiles.a49
tap gameAll.games.door.tiles.a50
tap gameAll.games.door.tiles.a51
tap gameAll.games.door.tiles.a52
tap gameAll.games.door.tiles.a53
tap gameAll.games.door.tiles.a54
tap gameAll.games.door.tiles.a55
tap gameAll.games.door.tiles.a56
tap gameAll.games.door.tiles.a57
tap gameAll.games.door.tiles.a58
tap gameAll.games.door.tiles.a59
tap gameAll.games.door.tiles.a60
tap gameAll.games.door.tiles.a61
tap gameAll.games.door.tiles.a62
tap gameAll.games.door.tiles.a63
tap gameAll.games.door.tiles.a64
tap gameAll.games.door.tiles.a65
wait 500
expect MyVar.jaggyknow true
expect gameAll.games.andInvArray Star2,Sheet2,Star4,Sheet4,Star3,Sheet3
tap gameAll.games.downbtn
tap gameAll.games.mc7
expect gameAll.games.door.currentFrame 4
screenshot order_06_word.png
tap gameAll.games.downbtn

# JAGGY on cupboard 2's plate.
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
type JAGGY
expect MyVar.jaggyopen true
wait 1500
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.star1
wait 900
tap gameAll.games.door.sheet1
wait 900
expect gameAll.games.andInvArray Star2,Sheet2,Star4,Sheet4,Star3,Sheet3,Star1,Sheet1
screenshot order_06_cupboard2.png
wait 600
tap gameAll.games.downbtn

# 7. The four quarters mend the sheet; 1 2 3 4 on the rotation board shows the three codes:
#    32A for the wall safe, CK2 for the strongbox, B17 for the red box, each with its piece.
# The bar shows its last four items: the two quarters in view first, then the bar is
# scrolled back to the other two.
press gameAll.games.speedControl.Sheet1
release gameAll.games.speedControl.Sheet1
expect gameAll.games.currentLabel f30
drag gameAll.games.speedControl.Sheet1 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Sheet3 gameAll.games.door.hit
wait 800
press gameAll.games.Larrow
wait 1500
release gameAll.games.Larrow
drag gameAll.games.speedControl.Sheet4 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Sheet2 gameAll.games.door.hit
wait 800
expect MyVar.sheet_hit true
wait 1500
tap gameAll.games.closebtn
expect gameAll.games.currentLabel f2
expect gameAll.games.andInvArray Star2,Star4,Star3,Star1,Sheet1234
screenshot order_07_sheet.png
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
tap gameAll.games.mc5
expect gameAll.games.currentLabel f31
wait 1000
tap gameAll.games.door.b1
tap gameAll.games.door.b2
tap gameAll.games.door.b3
tap gameAll.games.door.b4
expect MyVar.puzrot true
expect gameAll.games.speedControl.Sheet1234.visible false
wait 600
expect gameAll.games.door.currentFrame 2
screenshot order_07_rotation.png
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1
tap gameAll.games.mc8
expect gameAll.games.currentLabel f32
type 32A
expect MyVar.n32aopen true
wait 1500
tap gameAll.games.door.compartment.piece1
wait 900
expect MyVar.piece1_Taken true
tap gameAll.games.downbtn
tap gameAll.games.mc11
expect gameAll.games.currentLabel f34
type CK2
expect MyVar.ck2open true
wait 1500
tap gameAll.games.door.piece3
wait 900
expect MyVar.piece3_Taken true
tap gameAll.games.downbtn
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc14
expect gameAll.games.currentLabel f33
type B17
expect MyVar.b17open true
wait 1500
tap gameAll.games.door.piece2
wait 900
expect gameAll.games.andInvArray Star2,Star4,Star3,Star1,Piece1,Piece3,Piece2
screenshot order_07_pieces.png
tap gameAll.games.downbtn

# 8. The three pieces on the cat panel give the golden cat; the four stars open the plum
#    cabinet on the board; the cat set into the board shows its word.
press gameAll.games.speedControl.Piece2
release gameAll.games.speedControl.Piece2
expect gameAll.games.currentLabel f35
drag gameAll.games.speedControl.Piece2 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Piece3 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Piece1 gameAll.games.door.hit
wait 800
expect MyVar.piece_hit true
wait 2500
expect gameAll.games.currentLabel f2
expect gameAll.games.andInvArray Star2,Star4,Star3,Star1,Animal
screenshot order_08_cat.png
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc20
expect gameAll.games.currentLabel f36
drag gameAll.games.speedControl.Star1 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Star3 gameAll.games.door.hit
wait 800
drag gameAll.games.speedControl.Star4 gameAll.games.door.hit
wait 800
press gameAll.games.Larrow
wait 1500
release gameAll.games.Larrow
drag gameAll.games.speedControl.Star2 gameAll.games.door.hit
wait 800
expect MyVar.star_hit true
wait 1500
expect gameAll.games.door.currentLabel a3
tap gameAll.games.door.board
wait 900
expect gameAll.games.andInvArray Animal,Board
screenshot order_08_cabinet.png
wait 1000
tap gameAll.games.downbtn
press gameAll.games.speedControl.Board
# The board leaves the bar as its view opens: the finger lifts where the board was.
untouch 350 440
expect gameAll.games.currentLabel f37
drag gameAll.games.speedControl.Animal gameAll.games.door.hit
wait 800
expect MyVar.animal_hit true
expect gameAll.games.door.word.visible true
screenshot order_08_word.png
tap gameAll.games.closebtn
expect gameAll.games.currentLabel f3

# 9. K B A on the letter panel uses the board up and hands over to the exit door, which opens
#    by itself; the clock stops on the congratulations screen.
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f2
tap gameAll.games.mc16
expect gameAll.games.currentLabel f38
tap gameAll.games.door.h11
tap gameAll.games.door.h2
tap gameAll.games.door.h1
expect MyVar.abkopen true
expect gameAll.games.speedControl.Board.visible false
wait 4000
expect gameAll.currentLabel cong
expect gameAll.congTime.text Your time: 01:36
expect MyVar.gcount 96
screenshot order_09_cong.png
wait 3000
expect MyVar.gcount 96
