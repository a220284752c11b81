// A purchase killed between payment and delivery: a child process buys 500 gold
// on the SQLite store and is killed with SIGKILL at one moment of the purchase;
// the parent then starts the store again, as the game does at its next start,
// and counts the gold. Whatever the moment, the gold arrives exactly once.
#include "StoreTestListener.h"
#include "TempDir.h"
#include "meta/store/LocalStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace store_test {
namespace {

enum class KillAt {
  Paid,            // the sheet said yes, the payment is down, processing runs
  Delivered,       // the game added the gold and saved it, the store has not finished
  Finished,        // the store finished the purchase
};

// Runs in the child: buys and kills itself at `moment`. Never returns.
[[noreturn]] void BuyAndDie(const std::filesystem::path& file, KillAt moment) {
  platform::SqlitePreferenceStore prefs(file);
  platform::RoutineRunner runner;
  Clock clock{runner};
  TestSheet sheet;
  StoreTestListener listener(prefs);
  if (moment == KillAt::Delivered) listener.onDelivered = [] { raise(SIGKILL); };
  LocalStore store(prefs, runner, sheet.Sheet());
  store.Initialize(listener, Products());
  clock.Advance(0.1);
  store.InitiatePurchase(*store.WithID(kGold));
  if (!sheet.answer) _exit(3);
  sheet.answer(true);
  if (moment == KillAt::Paid) {
    clock.Advance(LocalStore::kProcessingSeconds / 2);
    raise(SIGKILL);
  }
  clock.Advance(LocalStore::kProcessingSeconds + 0.1);
  if (moment == KillAt::Finished) raise(SIGKILL);
  _exit(4);
}

// A start of the store on the file: what it delivers, and the gold after it.
int StartAndCountGold(const std::filesystem::path& file, int& deliveries) {
  platform::SqlitePreferenceStore prefs(file);
  platform::RoutineRunner runner;
  Clock clock{runner};
  TestSheet sheet;
  StoreTestListener listener(prefs);
  LocalStore store(prefs, runner, sheet.Sheet());
  store.Initialize(listener, Products());
  clock.Advance(0.5);
  deliveries = static_cast<int>(listener.processed.size());
  return prefs.GetInt(kGoldKey, 0);
}

TEST(PurchaseCrashTest, AKilledPurchaseIsDeliveredExactlyOnce) {
  struct Case {
    KillAt moment;
    const char* name;
    int deliveredAtRestart;
  };
  for (const Case& c : {Case{KillAt::Paid, "paid", 1}, Case{KillAt::Delivered, "delivered, not finished", 1},
                        Case{KillAt::Finished, "finished", 0}}) {
    SCOPED_TRACE(c.name);
    platform::TempDir dir;
    const std::filesystem::path file = dir / "prefs.db";
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) BuyAndDie(file, c.moment);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the buyer ended otherwise: " << status;

    int deliveries = -1;
    EXPECT_EQ(StartAndCountGold(file, deliveries), 500);
    EXPECT_EQ(deliveries, c.deliveredAtRestart);
    // And a start after that has nothing more to give.
    EXPECT_EQ(StartAndCountGold(file, deliveries), 500);
    EXPECT_EQ(deliveries, 0);
  }
}

}  // namespace
}  // namespace store_test
