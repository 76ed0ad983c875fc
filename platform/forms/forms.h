// The window layer: everything a window unit needs.
#pragma once

#include "application.h"
#include "control.h"
#include "cp1251.h"
#include "dialogs.h"
#include "ext_controls.h"
#include "form.h"
#include "graphics.h"
#include "list_controls.h"
#include "object.h"
#include "std_controls.h"
#include "timer.h"
