# SPDX-License-Identifier: GPL-3.0-or-later
"""python3-dbusmock's NetworkManager coming up as the real daemon does after a restart: it reports
Startup true until the test has set up what it takes over and calls finishStartup()."""
import dbus
import dbusmock
from dbusmock.templates import networkmanager as _template
from dbusmock.templates.networkmanager import *  # noqa: F401,F403 (the template's names)


def load(mock, parameters):
    _template.load(mock, parameters)
    manager = dbusmock.get_object(MANAGER_OBJ)  # noqa: F405
    manager.props[MANAGER_IFACE]['Startup'] = dbus.Boolean(True)  # noqa: F405
