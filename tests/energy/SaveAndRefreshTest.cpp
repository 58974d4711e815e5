// Saving when the application pauses or quits, the RefreshEnergy re-read, and the end of the
// manager's object.
#include "EnergyFixture.h"

namespace {
using namespace EnergyTest;

class SaveAndRefreshTest : public EnergyFixture {};

TEST_F(SaveAndRefreshTest, PausingAndQuittingSaveResumingDoesNot) {
  StoreRecord(3, At(200), At(0));
  StartManager();
  AdvanceSeconds(40);
  EXPECT_EQ(Stored(), EnergyText(3, At(200), At(0)));  // the steps alone write nothing

  runtime->SendApplicationPause(true);
  EXPECT_EQ(Stored(), EnergyText(3, At(200), At(40)));

  AdvanceSeconds(5);
  runtime->SendApplicationPause(false);
  EXPECT_EQ(Stored(), EnergyText(3, At(200), At(40)));

  runtime->SendApplicationQuit();
  EXPECT_EQ(Stored(), EnergyText(3, At(200), At(45)));
}

TEST_F(SaveAndRefreshTest, RefreshEnergyReReadsTheRecord) {
  StoreRecord(2, At(200), At(0));
  EnergyMgr* mgr = StartManager();
  Game::Datas::EnergyData* record = Core::Utils::UserCacheMgr::Instance()->GetEnergyData();

  record->AddEnergy(2);  // the energy screen's claim
  EXPECT_EQ(mgr->CurrentStamina(), 4);
  record->SubEnergy(3);
  EXPECT_EQ(mgr->CurrentStamina(), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SaveAndRefreshTest, AfterItsObjectIsDestroyedTheManagerHearsAndStepsNoMore) {
  StoreRecord(2, At(200), At(0));
  EnergyMgr* mgr = StartManager();
  runtime->Destroy(mgr->sceneObject());
  runtime->RunFrames(1);
  EXPECT_EQ(EnergyMgr::Instance(), nullptr);

  // Neither the event nor the step reaches the destroyed manager (the sanitizer build checks it).
  Core::Utils::UserCacheMgr::Instance()->GetEnergyData()->AddEnergy(1);
  AdvanceSeconds(3);
  EXPECT_TRUE(countdowns.empty());
  EXPECT_EQ(Stored(), EnergyText(3, At(200), At(0)));
}

}  // namespace
