-- Runs each time Plugins > "Say Hello" is chosen: one line in the status log.
host.log("Hello from the sample plug-in: " .. host.images.get_count() .. " images in the list")
