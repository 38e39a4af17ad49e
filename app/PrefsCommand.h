#pragma once
/// The `prefs` command line: reads and writes the settings store from outside the game, for
/// testing progress states and inspecting a player's store.
#include <ostream>
#include <string>
#include <vector>

namespace tl {
class Prefs;
}

/// Runs one prefs command. `args` are the words after `prefs`:
///   get KEY              the stored value, integer or text, as stored (absent: exit 1)
///   get-int KEY          the integer (0 when absent or a text)
///   get-array KEY        the integer array, comma-separated; an empty line when empty
///   has KEY              true or false
///   list                 every "KEY = value", sorted by key
///   set-int KEY V        V: a 32-bit signed integer
///   set-text KEY V       V: any text
///   set-array KEY 1,2,3  a comma-separated list of 32-bit signed integers ("" is empty)
/// Results go to `out`, each ending with a newline; set verbs print nothing.
/// Returns 0 on success, 1 when `get` finds no value or a write fails, 2 on bad usage (unknown
/// verb, wrong number of words, a malformed or out-of-range integer) with a message on `err`.
/// The store reports damaged values (a corrupt array, say) only on its log: the caller must
/// set the log's sink so that its error lines reach stderr before calling this.
int runPrefsCommand(const std::vector<std::string>& args, tl::Prefs& prefs, std::ostream& out,
                    std::ostream& err);
