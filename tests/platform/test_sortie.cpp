// The exit sequence, in child processes: it ends the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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
