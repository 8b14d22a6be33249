#pragma once
// The pay table on the play table: the "?" button and its panel, with their controller.

namespace host {
class Object;
}

namespace content {

void BuildPayTable(host::Object& table_root);  // adds the button, the hidden panel and Cs_PayTable

}  // namespace content
