// SPDX-License-Identifier: MIT
package bridgefixture.hidden;

import bridgefixture.Target;

/** Reached only through its own class loader. */
public final class Hidden {
    public static void ping() {
        Target.note("hidden ping");
    }
}
