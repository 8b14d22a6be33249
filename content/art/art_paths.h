#pragma once
// Every sprite the screens use, by resource path. Templates look sprites up through these
// names; the painters register the same names, so a path is spelled in one place only.
// Fish pictures are the exception: their paths are composed by FishData::SpritePath.

#include <array>

namespace art {

// ---- Table: lamps of the ring -------------------------------------------------------------
// Lamp tiles of the ring, by symbol: 1..8 pay from the bet slots, 9 and 10 are the bonus marks.
inline constexpr std::array<const char*, 10> kLampSymbol{
    "Sprite/Table/Lamp_Symbol01", "Sprite/Table/Lamp_Symbol02", "Sprite/Table/Lamp_Symbol03",
    "Sprite/Table/Lamp_Symbol04", "Sprite/Table/Lamp_Symbol05", "Sprite/Table/Lamp_Symbol06",
    "Sprite/Table/Lamp_Symbol07", "Sprite/Table/Lamp_Symbol08", "Sprite/Table/Lamp_Symbol09",
    "Sprite/Table/Lamp_Symbol10"};
// The ring's glow looks (the light ring's Light_Tx): 0 dark, 1 chase blue, 2 running gold, 3 train red.
inline constexpr std::array<const char*, 4> kLightTx{"Sprite/Table/Light_Tx0", "Sprite/Table/Light_Tx1",
                                                     "Sprite/Table/Light_Tx2", "Sprite/Table/Light_Tx3"};
inline constexpr const char* kRateLamp = "Sprite/Table/RateLamp";          // a rate lamp (tinted white lit, gray dark)
inline constexpr const char* kLightBig = "Sprite/Table/Light_Big";         // the gamble's Big light
inline constexpr const char* kLightSmall = "Sprite/Table/Light_Small";     // the gamble's Small light

// ---- Table: meters, slots and buttons ------------------------------------------------------
inline constexpr const char* kMeterBack = "Sprite/Table/Meter";            // credit / win meter well
inline constexpr const char* kSmallMeterBack = "Sprite/Table/Meter_Small"; // total bet, gamble digit, slot bet wells
// The eight bet-slot buttons, one per symbol 1..8, each showing its symbol.
inline constexpr std::array<const char*, 8> kBetSlotButton{
    "Sprite/Table/Btn_Bet01", "Sprite/Table/Btn_Bet02", "Sprite/Table/Btn_Bet03", "Sprite/Table/Btn_Bet04",
    "Sprite/Table/Btn_Bet05", "Sprite/Table/Btn_Bet06", "Sprite/Table/Btn_Bet07", "Sprite/Table/Btn_Bet08"};
inline constexpr const char* kBtnStart = "Sprite/Table/Btn_Start";         // start a spin
inline constexpr const char* kBtnCollect = "Sprite/Table/Btn_Collect";     // take the win into the credit
inline constexpr const char* kBtnAutoOn = "Sprite/Table/Btn_AutoOn";       // auto-play running
inline constexpr const char* kBtnAutoOff = "Sprite/Table/Btn_AutoOff";     // auto-play stopped
inline constexpr const char* kBtnSoundOn = "Sprite/Table/Btn_SoundOn";     // sound switch, sound on
inline constexpr const char* kBtnSoundOff = "Sprite/Table/Btn_SoundOff";   // sound switch, muted
inline constexpr const char* kBtnExit = "Sprite/Table/Btn_Exit";           // leave the table
inline constexpr const char* kBtnAllSlots = "Sprite/Table/Btn_BetAll";     // one more on every slot
inline constexpr const char* kBtnBig = "Sprite/Table/Btn_Big";             // gamble on Big
inline constexpr const char* kBtnSmall = "Sprite/Table/Btn_Small";         // gamble on Small
inline constexpr const char* kBtnHelp = "Sprite/Table/Btn_Help";           // the "?" button
inline constexpr const char* kBtnTurboOff = "Sprite/Table/Btn_TurboOff";   // turbo switch, normal speed
inline constexpr const char* kBtnTurboOn = "Sprite/Table/Btn_TurboOn";     // turbo switch, double speed
inline constexpr const char* kBtnNext = "Sprite/Table/Btn_Next";           // the summary's Next
inline constexpr const char* kBtnClose = "Sprite/Table/Btn_Close";         // closes the pay table
inline constexpr const char* kHistoryChip = "Sprite/Table/HistoryChip";    // one gamble result (tinted Big / Small)
inline constexpr const char* kTableBackground = "Sprite/Table/Background"; // the machine's cabinet, full screen
inline constexpr const char* kRingPanel = "Sprite/Table/RingPanel";       // the framed board the ring sits on

// ---- Table: happy party, summary, waiting cover --------------------------------------------
inline constexpr const char* kHappyPanel = "Sprite/Table/HappyPanel";      // happy-party panel
inline constexpr const char* kHappyLight = "Sprite/Table/HappyLight";      // one of its five lights (tinted)
inline constexpr const char* kHappyBanner = "Sprite/Table/HappyBanner";    // the bonus-win banner
inline constexpr const char* kSummaryPanel = "Sprite/Table/SummaryPanel";  // game-over summary
inline constexpr const char* kWaitCover = "Sprite/Common/WaitCover";       // cover shown before an interstitial

// ---- Message box (every screen) -------------------------------------------------------------
inline constexpr const char* kMsgPanel = "Sprite/Common/MsgPanel";         // the box itself
inline constexpr const char* kMsgBtnGo = "Sprite/Common/MsgBtn_GO";        // green: go ahead
inline constexpr const char* kMsgBtnOk = "Sprite/Common/MsgBtn_OK";        // blue: acknowledge
inline constexpr const char* kMsgBtnNo = "Sprite/Common/MsgBtn_NO";        // red: decline
inline constexpr const char* kAdFrame = "Sprite/Common/AdFrame";           // frame around a shown ad

// ---- Loading screen and lobby ---------------------------------------------------------------
inline constexpr const char* kLoadingBackground = "Sprite/Loading/Background";
inline constexpr const char* kLoadingLogo = "Sprite/Loading/Logo";         // the game's title mark
inline constexpr const char* kLobbyBackground = "Sprite/Lobby/Background";
inline constexpr const char* kLobbyBtnPlay = "Sprite/Lobby/Btn_PlayZeDi";  // to the table (large)
inline constexpr const char* kLobbyBtnFishRoom = "Sprite/Lobby/Btn_FishRoom";  // to the aquarium (large)
inline constexpr const char* kLobbyBtnFreeCoins = "Sprite/Lobby/Btn_FreeCoins";  // rewarded video
inline constexpr const char* kLobbyBtnMoreGames = "Sprite/Lobby/Btn_MoreGame";   // the maker's games
inline constexpr const char* kLobbyBtnOtherGame = "Sprite/Lobby/Btn_OtherGame";  // one other game
inline constexpr const char* kLobbyBtnQuit = "Sprite/Lobby/Btn_Quit";            // quit

// ---- Bonus round ----------------------------------------------------------------------------
inline constexpr const char* kSeaBackground = "Sprite/Bonus/Sea";          // undersea play field, full screen
inline constexpr const char* kCannonRest = "Sprite/Bonus/Cannon_Rest";     // cannon, resting picture
inline constexpr const char* kCannonFire = "Sprite/Bonus/Cannon_Fire";     // cannon, firing picture
inline constexpr const char* kCannonTurret = "Sprite/Bonus/Cannon_Turret"; // the round turret the cannon turns on
inline constexpr const char* kBonusTopBar = "Sprite/Bonus/TopBar";         // the score and time bar
inline constexpr const char* kBtnRoundExit = "Sprite/Bonus/Btn_Exit";      // leaves the round
inline constexpr const char* kAimMarker = "Sprite/Bonus/Aim";              // where keys and pads aim the cannon
// The bullet's animation pictures (a spinning, glowing shell).
inline constexpr std::array<const char*, 4> kBullet{"Sprite/Bonus/Bullet1", "Sprite/Bonus/Bullet2",
                                                    "Sprite/Bonus/Bullet3", "Sprite/Bonus/Bullet4"};
// The net's pictures: it opens, holds and fades.
inline constexpr std::array<const char*, 6> kNet{"Sprite/Bonus/Net1", "Sprite/Bonus/Net2", "Sprite/Bonus/Net3",
                                                 "Sprite/Bonus/Net4", "Sprite/Bonus/Net5", "Sprite/Bonus/Net6"};
inline constexpr const char* kClock = "Sprite/Bonus/Clock";                // clock target (extra seconds)
// The score popup's coin, spinning.
inline constexpr std::array<const char*, 6> kCoinPopup{"Sprite/Bonus/Coin1", "Sprite/Bonus/Coin2",
                                                       "Sprite/Bonus/Coin3", "Sprite/Bonus/Coin4",
                                                       "Sprite/Bonus/Coin5", "Sprite/Bonus/Coin6"};
inline constexpr const char* kClockPopup = "Sprite/Bonus/ClockPopup";      // the time popup's picture

// ---- Fish room ------------------------------------------------------------------------------
inline constexpr const char* kAquariumBackground = "Sprite/FishRoom/Aquarium";
inline constexpr const char* kShopPanel = "Sprite/FishRoom/ShopPanel";     // the shop list
inline constexpr const char* kShopItemFrame = "Sprite/FishRoom/ShopItem";  // one kind's cell in the list
inline constexpr const char* kConfirmPanel = "Sprite/FishRoom/ConfirmPanel";  // buy confirmation

}  // namespace art
