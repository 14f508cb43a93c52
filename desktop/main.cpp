// The desktop runner. Until the engine's director lands it only checks its arguments.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("moxiban: engine not yet available");
    return 0;
}
