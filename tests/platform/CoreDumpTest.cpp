#include "platform/CoreDump.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quiral;

namespace {

// What the child found, as its exit code: 0 when no dump can be written and the memory is closed.
int verificaNoFilho() {
    if (!desligaCoreDump())
        return 1;
    rlimit limite{};
    if (getrlimit(RLIMIT_CORE, &limite) != 0 || limite.rlim_cur != 0 || limite.rlim_max != 0)
        return 2;
    return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 3;
}

// Checked in a child, so the test program itself stays as it was.
TEST(CoreDump, TurnedOffTheProcessWritesNoDumpAndCannotBeRead) {
    const pid_t filho = fork();
    ASSERT_NE(-1, filho);
    if (filho == 0)
        _exit(verificaNoFilho());
    int estado = 0;
    ASSERT_EQ(filho, waitpid(filho, &estado, 0));
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(0, WEXITSTATUS(estado));
}

} // namespace
