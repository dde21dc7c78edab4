#include "port/cart/crypto.h"

namespace tavun {

CipherFactory aw_crypto_factory() { return {}; }

}  // namespace tavun
