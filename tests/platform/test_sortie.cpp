// The exit sequence, in child processes: it ends the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "SignauxArret.h"
#include "Sortie.h"

TEST(SortieDeathTest, RunsTheProceduresInOrderThenExits) {
  EXPECT_EXIT(
      {
        SortieProcessus sortie;
        sortie.Ajoute([] { std::fputs("aide detruite\n", stderr); });
        sortie.Ajoute([] { std::fputs("principale detruite\n", stderr); });
        sortie.Halt(0);
      },
      testing::ExitedWithCode(0), "aide detruite\nprincipale detruite");
}

TEST(SortieDeathTest, ARequestDuringTheProceduresEndsAtOnce) {
  EXPECT_EXIT(
      {
        SortieProcessus sortie;
        sortie.Ajoute([&sortie] { sortie.Halt(3); });
        sortie.Ajoute([] { std::_Exit(7); });
        sortie.Halt(0);
      },
      testing::ExitedWithCode(3), "");
}

// A logout while a box of the exit sequence waits for a click: the signal
// must not wait for it. The program turns the signals into close requests,
// which the exit sequence no longer answers.
TEST(SortieDeathTest, ATerminationSignalDuringTheProceduresEndsAtOnceWithStatusZero) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          SignauxArret signaux([] { std::_Exit(5); });
          SortieProcessus sortie;
          sortie.Ajoute([signal] {
            std::raise(signal);
            std::_Exit(7);  // the box went on waiting
          });
          sortie.Halt(0);
        },
        testing::ExitedWithCode(0), "")
        << signal;
  }
}
