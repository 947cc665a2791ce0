#pragma once

namespace Brelvan {

class ClientsPage;

// The Demo menu's "Client Filtering": asks first, then walks through the Clients page's
// selections with a word before every step.
void demoClientFiltering(ClientsPage &clients);

} // namespace Brelvan
