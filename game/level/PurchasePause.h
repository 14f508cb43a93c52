#pragma once

// The pause a purchase popup holds on the level while it is shown.
namespace purchasepause {

void hold();
void release();

}  // namespace purchasepause
