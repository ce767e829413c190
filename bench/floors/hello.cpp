// The floor of a program's memory: a statically linked C++ program that
// says hello.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
