#include <cstdio>

int main() {
    std::puts("Hoopfall");
    return 0;
}
