#pragma once

#include <string>

// The install-attribution client of the Java side ("com/kochava/KChava"). What it learnt of the
// install comes back through its entry point `nativeProcessMsg`, which `managers::EventManager`
// keeps.
class KochavaMgr {
public:
    // A purchase: the product and its price in cents as decimal text.
    static void send(const std::string& name, const std::string& price);
};
