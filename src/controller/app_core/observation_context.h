// What a measurement reads of the controller: image 0 as reference, the aperture, the active
// observatory, the sky settings, the centroid radius and the star catalogue.
#pragma once

struct OBSERVATION_CONTEXT;

// Fills the context from the controller; false without a controller.
bool FillObservationContext(OBSERVATION_CONTEXT* context);
