// The happy party and the bonus pay-out. For now a stop on a bonus lamp goes on like a
// spin without win; the party and the bonus screen come with their own controllers.

#include "table/PlayZeDiGame02.h"

void PlayZeDiGame02::CheckIsDodevIvuz() { NoWinNext(); }

void PlayZeDiGame02::ProcHappyParty() {}

void PlayZeDiGame02::Flow_DodevIvuz() {}

void PlayZeDiGame02::Flow_DodevIvuz_OK() { NoWinNext(); }
