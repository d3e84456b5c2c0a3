// Included first in every lesson source (the build adds it): GL and GLU as
// the lessons know them, each call routed through its recording wrapper.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/gl_trace/gl_trace_calls.h"
#include "platform/gl_trace/gl_trace_macros.h"
#include "platform/gl_trace/traced_entry.h"
