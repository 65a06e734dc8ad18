// The amounts the counter's screens show: "$" and the sum with two decimals ($12.30), or in the
// shortest general form ($12.3) for the card's bill. Written into a caller's reusable string, so a
// screen rebuilds its labels without a new buffer each time.
#pragma once

#include <string>

namespace game {

void WriteDollars(std::string& out, float dollars);
void WriteDollarsGeneral(std::string& out, float dollars);
// Dollars as whole cents (the drawer and the keypad compare sums on the cent).
long ToCents(float dollars);

}  // namespace game
