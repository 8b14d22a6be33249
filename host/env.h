#pragma once
// What the world gives every controller: the services of the host, by reference.
// The owner (the running game, or a test fixture) decides which implementation each is.

namespace host {

class Clock;
class RandomSource;
class Prefs;
class Log;
class Mixer;
class Resources;
class App;
class Input;
class Tweens;
class Paths;
class Physics2D;
namespace ads_a {
class Network;
}
namespace ads_b {
class Network;
}

struct Env {
  Clock& clock;
  RandomSource& random;  // the machine's draws: results depend on the seed and the player's choices only
  RandomSource& decor;   // what only decorates (the room's swimmers), however often it draws
  Prefs& prefs;
  Log& log;
  Mixer& mixer;
  Resources& resources;
  App& app;
  Input& input;
  Tweens& tweens;       // Phase::kTweens
  Paths& paths;         // named point lists of the screens' layouts
  Physics2D& physics;   // Phase::kContacts; the camera ray test
  ads_a::Network& ads_a;  // the ad SDK of network A
  ads_b::Network& ads_b;  // the ad SDK of network B
};

}  // namespace host
