// The window classes the program has; every other catalogue window is a placeholder.
#include "controller/windows/window_class_registry.h"

#include <utility>

#include "astrometry/windows/wnd_img_stats.h"
#include "controller/plugin/plugin_manager_dlg_host.h"
#include "plugin/windows/wnd_plugin_download.h"
#include "plugin/windows/wnd_plugin_manager.h"
#include "transforms/windows/wnd_apply_transforms.h"
#include "transforms/windows/wnd_filter_translator.h"
#include "transforms/windows/wnd_generate_transforms.h"
#include "transforms/windows/wnd_std_mag_pairs.h"
#include "controller/transforms/generate_transforms_host.h"
#include "controller/transforms/std_mag_pairs_host.h"
#include "controller/transforms/graph_std_pair_host.h"
#include "controller/transforms/std_coefficients_host.h"
#include "transforms/windows/wnd_std_coefficients.h"
#include "transforms/windows/wnd_transform_results.h"
#include "transforms/windows/wnd_standard_fields.h"
#include "transforms/windows/wnd_standard_stars.h"
#include "controller/transforms/standard_fields_host.h"
#include "controller/transforms/filter_translator_host.h"
#include "comets/windows/wnd_comet_photometry.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/wnd_photo_measurements.h"
#include "lightcurve/windows/wnd_photo_repo.h"
#include "lightcurve/windows/wnd_rename_photo_entry.h"
#include "lightcurve/windows/wnd_photo_mag_offset.h"
#include "controller/lightcurve/photo_mag_offset_host.h"
#include "lightcurve/windows/wnd_export_simple.h"
#include "lightcurve/windows/wnd_photo_metadata.h"
#include "lightcurve/windows/wnd_alcdef_export.h"
#include "lightcurve/windows/wnd_aavso_export.h"
#include "lightcurve/windows/wnd_alcdef_browser.h"
#include "controller/lightcurve/lightcurve_forms_host.h"
#include "lightcurve/windows/wnd_circumstances.h"
#include "lightcurve/windows/wnd_period_list.h"
#include "lightcurve/windows/wnd_period_manager.h"
#include "controller/lightcurve/period_windows_host.h"
#include "lightcurve/windows/wnd_lc_data_settings.h"
#include "lightcurve/windows/wnd_lc_graph_settings.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_lightcurve_legend_options.h"
#include "lightcurve/windows/wnd_periodogram.h"
#include "lightcurve/windows/wnd_modify_g_value.h"
#include "lightcurve/windows/wnd_period_search.h"
#include "comets/windows/wnd_comet_results_focas.h"
#include "comets/windows/wnd_comet_results_kopr.h"
#include "comets/windows/wnd_cobs_options.h"
#include "comets/windows/wnd_comet_icq_settings.h"
#include "comets/windows/wnd_comet_lookup.h"
#include "comets/windows/wnd_comet_object.h"
#include "controller/comets/comet_object_host.h"
#include "controller/comets/comet_results_kopr_host.h"
#include "astrometry/windows/wnd_progress_vizier.h"
#include "astrometry/windows/wnd_settings_catalog.h"
#include "astrometry/windows/wnd_star_extraction.h"
#include "astrometry/windows/wnd_view_poss.h"
#include "controller/astrometry/view_poss_host.h"
#include "astrometry/windows/wnd_img_stats_report.h"
#include "controller/astrometry/img_stats_report_host.h"
#include "controller/astrometry/star_extraction_host.h"
#include "automation/windows/wnd_cmd_syntax.h"
#include "automation/windows/wnd_dataset_navigator.h"
#include "automation/windows/wnd_express.h"
#include "automation/windows/wnd_batch_mode.h"
#include "automation/windows/wnd_monitor_queue.h"
#include "automation/windows/wnd_settings_batch_mode.h"
#include "automation/windows/wnd_settings_monitor_queue.h"
#include "controller/automation/batch_windows_host.h"
#include "automation/windows/wnd_settings_dataset_navigator.h"
#include "cluster/windows/wnd_cluster_status.h"
#include "cluster/windows/wnd_config_cluster.h"
#include "cluster/windows/wnd_add_worker_node.h"
#include "cluster/windows/wnd_config_local.h"
#include "cluster/windows/wnd_connection_log.h"
#include "cluster/windows/wnd_manage_worker_nodes.h"
#include "cluster/windows/wnd_view_node.h"
#include "compute/windows/wnd_settings_gpu.h"
#include "controller/app_core.h"
#include "controller/processing/align_images_host.h"
#include "controller/transforms/apply_transforms_host.h"
#include "controller/comets/comet_photometry_host.h"
#include "controller/lightcurve/lightcurve_dialog_host.h"
#include "controller/lightcurve/lightcurve_host.h"
#include "controller/lightcurve/period_search_host.h"
#include "controller/lightcurve/periodogram_host.h"
#include "controller/lightcurve/photometry_host.h"
#include "controller/lightcurve/photo_measurements_host.h"
#include "controller/comets/comet_results_focas_host.h"
#include "controller/review/blink_stacks_host.h"
#include "controller/cluster/cluster_status_host.h"
#include "controller/cluster/config_local_host.h"
#include "controller/processing/drizzle_dlg_host.h"
#include "controller/processing/eval_images_dlg_host.h"
#include "controller/processing/eval_images_graph_host.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "controller/photometry/graph_comp_star_host.h"
#include "controller/photometry/comp_star_finder_host.h"
#include "controller/photometry/aavso_chart_host.h"
#include "photometry/windows/wnd_aavso_chart.h"
#include "photometry/windows/wnd_comp_star_finder.h"
#include "photometry/windows/wnd_comp_stars_active.h"
#include "controller/photometry/variable_stars_host.h"
#include "photometry/windows/wnd_settings_variable_stars.h"
#include "photometry/windows/wnd_variable_stars.h"
#include "controller/processing/eval_images_report_host.h"
#include "controller/tracking/eval_thresholds_host.h"
#include "controller/automation/dataset_navigator_host.h"
#include "controller/automation/express_mode_host.h"
#include "controller/orbits/findorb_client_host.h"
#include "controller/satellites/fit_tle_host.h"
#include "satellites/windows/wnd_fit_tle_custom.h"
#include "satellites/windows/wnd_fit_tle_evaluate.h"
#include "satellites/windows/wnd_fit_tle_refine.h"
#include "controller/ui/graph_residual_host.h"
#include "controller/image/image_manager_window_host.h"
#include "controller/astrometry/img_stats_host.h"
#include "controller/orbits/jpl_interface_host.h"
#include "controller/processing/line_fixer_host.h"
#include "controller/cluster/manage_worker_nodes_host.h"
#include "controller/core/location_favorites_host.h"
#include "controller/processing/merge_images_dlg_host.h"
#include "controller/reports/obs_list_host.h"
#include "controller/reports/observations_host.h"
#include "controller/core/observatory_settings_host.h"
#include "controller/processing/resize_images_dlg_host.h"
#include "controller/compute/settings_gpu_host.h"
#include "controller/reports/report_host.h"
#include "controller/reports/report_window_host.h"
#include "controller/reports/send_report_host.h"
#include "controller/processing/sky_bkgnd_host.h"
#include "controller/ui/sky_coverage_host.h"
#include "controller/processing/stack_dlg_host.h"
#include "controller/review/modify_observation_host.h"
#include "controller/tracking/settings_track_navigator_host.h"
#include "controller/review/track_filter_host.h"
#include "controller/review/track_navigator_host.h"
#include "controller/review/fast_tracker_results_host.h"
#include "controller/review/fast_track_pos_host.h"
#include "controller/review/verify_track_host.h"
#include "controller/review/snapshot_viewer_host.h"
#include "controller/review/track_viewer_host.h"
#include "review/windows/wnd_track_viewer.h"
#include "controller/astrometry/settings_starcatalog_host.h"
#include "controller/viewer/viewer_host.h"
#include "controller/viewer/marker_host.h"
#include "viewer/windows/wnd_marker.h"
#include "viewer/windows/wnd_marker_settings.h"
#include "controller/viewer/star_info_host.h"
#include "viewer/windows/wnd_star_info.h"
#include "controller/cluster/worker_node_host.h"
#include "controller/windows/wnd_nav_bar.h"
#include "controller/windows/wnd_progress_main.h"
#include "controller/reports/identify_duplicates_host.h"
#include "reports/windows/wnd_identify_duplicates.h"
#include "controller/reports/quality_analysis_host.h"
#include "reports/windows/wnd_quality_analysis.h"
#include "reports/windows/wnd_obs_linker.h"
#include "controller/reports/obs_linker_host.h"
#include "core/window_catalog.h"
#include "core/windows/placeholder_window_controller.h"
#include "core/windows/wnd_load_progress.h"
#include "core/windows/wnd_location_favorites.h"
#include "core/windows/wnd_log_file.h"
#include "core/windows/wnd_progress_generic.h"
#include "core/windows/wnd_progress_residuals.h"
#include "core/windows/wnd_status.h"
#include "image/windows/wnd_exclude.h"
#include "image/windows/wnd_fits_header.h"
#include "image/windows/wnd_save_fits_options.h"
#include "image/windows/wnd_select_by_filter.h"
#include "orbits/windows/wnd_findorb_online_result.h"
#include "orbits/windows/wnd_findorb_view_elements.h"
#include "orbits/windows/wnd_jpl_interface.h"
#include "orbits/windows/wnd_jpl_major_body.h"
#include "orbits/windows/wnd_jpl_select_record.h"
#include "orbits/windows/wnd_session_planner.h"
#include "controller/satellites/tle_propagator_host.h"
#include "satellites/windows/wnd_tle_propagator.h"
#include "controller/satellites/initial_tle_host.h"
#include "satellites/windows/wnd_graph_multi_range.h"
#include "satellites/windows/wnd_initial_tle.h"
#include "controller/satellites/plot_sat_viewer_host.h"
#include "controller/satellites/plot_sat_lookup_host.h"
#include "satellites/windows/wnd_plot_sat.h"
#include "satellites/windows/wnd_plot_sat_control.h"
#include "satellites/windows/wnd_plot_sat_heatmap.h"
#include "satellites/windows/wnd_plot_sat_list.h"
#include "satellites/windows/wnd_plot_sat_lookup.h"
#include "controller/satellites/plot_sat_top_matches_host.h"
#include "satellites/windows/wnd_plot_sat.h"
#include "satellites/windows/wnd_plot_sat_control.h"
#include "satellites/windows/wnd_plot_sat_heatmap.h"
#include "satellites/windows/wnd_plot_sat_compare.h"
#include "satellites/windows/wnd_plot_sat_gnss.h"
#include "satellites/windows/wnd_plot_sat_top_matches.h"
#include "satellites/windows/wnd_settings_artsat_match.h"
#include "controller/orbits/session_planner_host.h"
#include "orbits/windows/wnd_obs_codes.h"
#include "orbits/windows/wnd_settings_find_orb.h"
#include "orbits/windows/wnd_filter_known_objects.h"
#include "orbits/windows/wnd_known_objects.h"
#include "orbits/windows/wnd_settings_known_objects.h"
#include "controller/orbits/known_objects_host.h"
#include "processing/windows/wnd_align_images.h"
#include "processing/windows/wnd_drizzle.h"
#include "processing/windows/wnd_eval_images.h"
#include "processing/windows/wnd_eval_images_graph.h"
#include "processing/windows/wnd_eval_images_report.h"
#include "processing/windows/wnd_line_fixer.h"
#include "processing/windows/wnd_merge_images.h"
#include "processing/windows/wnd_resize_images.h"
#include "processing/windows/wnd_settings_pseudo_flat.h"
#include "processing/windows/wnd_sky_computation.h"
#include "processing/windows/wnd_stack.h"
#include "reports/windows/wnd_label_ades.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "reports/windows/wnd_observations.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "reports/windows/wnd_reports_submitted.h"
#include "reports/windows/wnd_send_report.h"
#include "review/windows/wnd_blink_stacks.h"
#include "review/windows/wnd_find_track_radec.h"
#include "review/windows/wnd_find_track_xy.h"
#include "processing/windows/wnd_img_apply_bkgnd.h"
#include "controller/processing/img_region_tool_host.h"
#include "processing/windows/wnd_img_sub_signal.h"
#include "review/windows/wnd_custom_object.h"
#include "review/windows/wnd_custom_object_pixel.h"
#include "review/windows/wnd_progress_compute_confidence.h"
#include "review/windows/wnd_snapshot_viewer.h"
#include "review/windows/wnd_modify_observation.h"
#include "review/windows/wnd_track_filter.h"
#include "review/windows/wnd_track_navigator.h"
#include "review/windows/wnd_fast_tracker_results.h"
#include "review/windows/wnd_fast_track_pos.h"
#include "review/windows/wnd_tracker_metadata.h"
#include "controller/review/link_results_host.h"
#include "controller/review/track_follow_host.h"
#include "review/windows/wnd_link_results.h"
#include "review/windows/wnd_track_astrometry.h"
#include "review/windows/wnd_track_combine.h"
#include "tracking/windows/wnd_settings_track_navigator.h"
#include "review/windows/wnd_verify_track.h"
#include "tracking/windows/wnd_config_tracker_adaptive.h"
#include "tracking/windows/wnd_eval_results.h"
#include "tracking/windows/wnd_eval_thresholds.h"
#include "tracking/windows/wnd_config_tracker_fast.h"
#include "tracking/windows/wnd_min_threshold.h"
#include "tracking/windows/wnd_progress_eval_thresholds.h"
#include "ui/windows/wnd_graph_residual.h"
#include "ui/windows/wnd_image_manager.h"
#include "ui/windows/wnd_observatory_info.h"
#include "ui/windows/wnd_time_info.h"
#include "ui/windows/wnd_plot_graph.h"
#include "ui/windows/wnd_settings_observatory.h"
#include "ui/windows/wnd_session_viewer.h"
#include "ui/windows/wnd_sky_coverage.h"
#include "viewer/windows/wnd_animated_gif.h"
#include "viewer/windows/wnd_display_stretch.h"
// Viewer tools: display transform, channel selection.
#include "controller/viewer/transform_display_host.h"
#include "viewer/windows/wnd_transform_display.h"
#include "controller/viewer/channel_select_host.h"
#include "viewer/windows/wnd_channel_select.h"
#include "viewer/windows/wnd_frame_values.h"
#include "viewer/windows/wnd_img_viewer.h"
#include "controller/processing/calibrate_host.h"
#include "controller/processing/color_calibration_host.h"
#include "controller/processing/debayer_dlg_host.h"
#include "processing/windows/wnd_calibrate.h"
#include "processing/windows/wnd_color_calibration.h"
#include "processing/windows/wnd_debayer.h"
// Settings and tool windows: overlay, report parameters, apertures, auto-run, update check.
#include "automation/windows/wnd_auto_run.h"
#include "automation/windows/wnd_override_file.h"
#include "controller/photometry/aperture_settings_host.h"
#include "controller/automation/auto_run_window_host.h"
#include "core/windows/wnd_check_updates.h"
#include "photometry/windows/wnd_aperture_settings.h"
#include "photometry/windows/wnd_zero_aperture.h"
#include "photometry/windows/wnd_object_profile.h"
#include "controller/photometry/object_profile_host.h"
#include "controller/photometry/zero_aperture_host.h"
#include "controller/lightcurve/phemu_photometry_host.h"
#include "lightcurve/windows/wnd_phemu_photometry.h"
#include "reports/windows/wnd_report_parameters.h"
#include "viewer/windows/wnd_overlay_settings.h"
// Settings and tool windows of the plate solve, tracker, test targets, shuffle and image folders.
#include "controller/tracking/settings_tracker_host.h"
#include "tracking/windows/wnd_settings_tracker.h"
#include "core/windows/wnd_settings_img_dir.h"
#include "controller/tracking/test_target_host.h"
#include "tracking/windows/wnd_shuffle.h"
#include "tracking/windows/wnd_test_target.h"
#include "astrometry/windows/wnd_plate_solve.h"
#include "controller/astrometry/plate_solve_host.h"
// Calculator windows.
#include "calculators/windows/wnd_calc_airmass.h"
#include "calculators/windows/wnd_calc_alt_az.h"
#include "calculators/windows/wnd_calc_arcsec.h"
#include "calculators/windows/wnd_calc_comet.h"
#include "calculators/windows/wnd_calc_date.h"
#include "calculators/windows/wnd_calc_designation.h"
#include "calculators/windows/wnd_calc_exp_time.h"
#include "calculators/windows/wnd_calc_sexagesimal.h"
#include "calculators/windows/wnd_calc_speed.h"
#include "calculators/windows/wnd_calc_sub_time.h"
#include "calculators/windows/wnd_calc_velocity.h"
#include "controller/calculators/calc_comet_host.h"
#include "controller/calculators/calc_exp_time_host.h"
// Existing observations: the window, the download and status windows and the object-name prompt.
#include "controller/orbits/existing_observations_host.h"
#include "controller/orbits/object_repositories_host.h"
#include "controller/reports/existing_observations_dlg_host.h"
#include "controller/reports/repository_view_host.h"
#include "orbits/windows/wnd_download_obs.h"
#include "orbits/windows/wnd_object_name.h"
#include "orbits/windows/wnd_add_repo.h"
#include "orbits/windows/wnd_object_repositories.h"
#include "reports/windows/wnd_repository_view.h"
#include "orbits/windows/wnd_status_download_obs.h"
// Uncertainty plot and apply object data.
#include "controller/orbits/apply_object_host.h"
#include "controller/orbits/uncertainty_plot_host.h"
#include "orbits/windows/wnd_apply_object_data.h"
#include "orbits/windows/wnd_uncertainty_plot.h"
#include "controller/satellites/report_iod_host.h"
#include "satellites/windows/wnd_plot_sat_sites.h"
#include "satellites/windows/wnd_report_iod.h"
#include "reports/windows/wnd_existing_observations.h"

namespace {

// Makes the factory for a window class that needs nothing but its window name. T has to be
// constructible from a const std::string& and its unique_ptr has to convert to the
// unique_ptr<MyWindowController> that Create hands back. A class that breaks either rule fails to
// compile at its registration line, not when the window is first asked for.
template <class T>
WindowControllerFactory ClassOf() {
  // The lambda captures nothing, so the stored factory depends on no local state and can be called
  // any number of times. No T exists until the call, and each call makes a separate one. The
  // returned unique_ptr<T> is widened to the controller base type by the factory wrapper, which is
  // why one map can hold factories for unrelated classes.
  return [](const std::string& name) { return std::make_unique<T>(name); };
}

// A class whose logic asks the controller through a host of type Host, which the window owns.
template <class T, class Host>
WindowControllerFactory ClassWithHost() {
  // The host is a function argument, so it is fully built before the constructor of T starts and T
  // may already use it there. A new Host is made in each call: two windows registered with the
  // same Host type get two host objects, and opening the same window twice gives two more. State
  // that such windows must share therefore can't live in a plain member of the host. Host needs a
  // default constructor, because nothing is passed to it here.
  return [](const std::string& name) { return std::make_unique<T>(name, std::make_unique<Host>()); };
}

}  // namespace

// Each window's controller class is registered here as it is built.
WindowClassRegistry::WindowClassRegistry() {
  // Registration only stores factories. No window or host is constructed while this constructor
  // runs, so building the registry costs little and doesn't need the application core to exist
  // yet. The names are distinct, so the order of the calls has no effect on the result, and the
  // grouping is for readers. To add a window, include its header and its host header, then add one
  // call with the exact name that callers pass to Create.
  Register("WndAlignImages", ClassWithHost<WndAlignImages, AppCoreAlignImagesHost>());
  // The key is plain text that the compiler can't compare with the template argument. If a key
  // were misspelled, Create would miss the entry under the right name and fall back to the
  // placeholder for a catalogue window, or to null otherwise, with no error at build time or at
  // startup.
  Register("WndBlinkStacks", ClassWithHost<WndBlinkStacks, AppCoreBlinkStacksHost>());
  // ClassOf fits here because the constructor takes the name alone. If such a class later needs to
  // ask the controller something, change its constructor to take a host and switch this line to
  // ClassWithHost. The callers of Create stay as they are.
  Register("WndConfigTrackerAdaptive", ClassOf<WndConfigTrackerAdaptive>());
  Register("WndConfigTrackerFast", ClassOf<WndConfigTrackerFast>());
  // AppCoreViewerHost also serves WndImgViewer and WndOverlaySettings further down. The three
  // windows get separate host objects, so a change to that host type affects all three, but data
  // stored in one instance isn't seen by the others.
  Register("WndDisplayStretch", ClassWithHost<WndDisplayStretch, AppCoreViewerHost>());
  Register("WndViewPOSS", ClassWithHost<WndViewPOSS, AppCoreViewPOSSHost>());
  // The three image evaluation windows have a host type each, unlike the threshold evaluation
  // windows below, which use one type together. Check the template arguments before assuming that
  // related windows go through the same host.
  Register("WndEvalImages", ClassWithHost<WndEvalImages, AppCoreEvalImagesDlgHost>());
  Register("WndEvalImagesGraph", ClassWithHost<WndEvalImagesGraph, AppCoreEvalImagesGraphHost>());
  Register("WndEvalImagesReport", ClassWithHost<WndEvalImagesReport, AppCoreEvalImagesReportHost>());
  // Viewer tools.
  Register("WndTransformDisplay", ClassWithHost<WndTransformDisplay, AppCoreTransformDisplayHost>());
  // WndMarker and its settings window use the same host type but not the same host. A setting
  // changed through one has to reach the other through something both hosts refer to, not through
  // a member of either host.
  Register("WndMarker", ClassWithHost<WndMarker, AppCoreMarkerHost>());
  Register("WndMarkerSettings", ClassWithHost<WndMarkerSettings, AppCoreMarkerHost>());
  Register("WndChannelSelect", ClassWithHost<WndChannelSelect, AppCoreChannelSelectHost>());
  // This window receives no host, so apart from its name the factory gives it nothing. Any values
  // it shows have to be supplied after creation or obtained by the class itself.
  Register("WndFrameValues", ClassOf<WndFrameValues>());
  Register("WndStarInfo", ClassWithHost<WndStarInfo, AppCoreStarInfoHost>());
  // The results, thresholds and progress windows are three classes over one host type, each with
  // its own instance. They can be created in any order, since no factory here looks up or needs
  // another window.
  Register("WndEvalResults", ClassWithHost<WndEvalResults, AppCoreEvalThresholdsHost>());
  Register("WndEvalThresholds", ClassWithHost<WndEvalThresholds, AppCoreEvalThresholdsHost>());
  Register("WndProgressEvalThresholds", ClassWithHost<WndProgressEvalThresholds, AppCoreEvalThresholdsHost>());
  Register("WndExclude", ClassOf<WndExclude>());
  // Both image region tools take AppCoreImgRegionToolHost. When its interface changes, this window
  // and WndImgSubSignal have to be kept working together.
  Register("WndImgApplyBkgnd", ClassWithHost<WndImgApplyBkgnd, AppCoreImgRegionToolHost>());
  Register("WndImgSubSignal", ClassWithHost<WndImgSubSignal, AppCoreImgRegionToolHost>());
  Register("WndExpress", ClassWithHost<WndExpress, AppCoreExpressHost>());
  Register("WndImageManager", ClassWithHost<WndImageManager, AppCoreImageManagerWindowHost>());
  Register("WndDrizzle", ClassWithHost<WndDrizzle, AppCoreDrizzleDlgHost>());
  Register("WndConnectionLog", ClassWithHost<WndConnectionLog, AppCoreConnectionLogHost>());
  Register("WndCmdSyntax", ClassOf<WndCmdSyntax>());
  // One host type covers four windows: the monitor queue, the batch mode and the settings window
  // of each. The windows may be open together, each with its own host object, so the host must not
  // count on being the only instance.
  Register("WndMonitorQueue", ClassWithHost<WndMonitorQueue, AppCoreBatchWindowsHost>());
  Register("WndSettingsMonitorQueue", ClassWithHost<WndSettingsMonitorQueue, AppCoreBatchWindowsHost>());
  Register("WndBatchMode", ClassWithHost<WndBatchMode, AppCoreBatchWindowsHost>());
  Register("WndSettingsBatchMode", ClassWithHost<WndSettingsBatchMode, AppCoreBatchWindowsHost>());
  Register("WndClusterStatus", ClassWithHost<WndClusterStatus, AppCoreClusterStatusHost>());
  // In the cluster group, the cluster configuration and the add-node window take no host, while
  // the status, local configuration, node management, log and node view windows do. The choice
  // follows each class's constructor, and using the wrong helper stops the build.
  Register("WndConfigCluster", ClassOf<WndConfigCluster>());
  Register("WndConfigLocal", ClassWithHost<WndConfigLocal, AppCoreConfigLocalHost>());
  Register("WndManageWorkerNodes", ClassWithHost<WndManageWorkerNodes, AppCoreManageWorkerNodesHost>());
  Register("WndAddWorkerNode", ClassOf<WndAddWorkerNode>());
  Register("WndViewNode", ClassWithHost<WndViewNode, AppCoreViewNodeHost>());
  // The main viewer class is created like any other window. The factory keeps no reference to the
  // controller it makes, so whoever calls Create owns it and has to store it if other code needs
  // to find it again.
  Register("WndImgViewer", ClassWithHost<WndImgViewer, AppCoreViewerHost>());
  Register("WndImgStats", ClassWithHost<WndImgStats, AppCoreImgStatsHost>());
  Register("WndGraphResidual", ClassWithHost<WndGraphResidual, AppCoreGraphResidualHost>());
  Register("WndLineFixer", ClassWithHost<WndLineFixer, AppCoreLineFixerHost>());
  // Progress windows such as this one are made from the name alone. The factory connects them to
  // no running job, so the code that opens one also has to drive it.
  Register("WndLoadProgress", ClassOf<WndLoadProgress>());
  Register("WndLocationFavorites", ClassWithHost<WndLocationFavorites, AppCoreLocationFavoritesHost>());
  Register("WndLogFile", ClassOf<WndLogFile>());
  Register("WndMinThreshold", ClassOf<WndMinThreshold>());
  // The observatory information window reuses the host type of WndSettingsObservatory, registered
  // a few lines below. The two lines are apart, so a change to AppCoreObservatorySettingsHost for
  // the settings window is easy to make without noticing that it also reaches this one.
  Register("WndObservatoryInfo", ClassWithHost<WndObservatoryInfo, AppCoreObservatorySettingsHost>());
  Register("WndTimeInfo", ClassOf<WndTimeInfo>());
  Register("WndNavBar", ClassOf<WndNavBar>());
  Register("WndObsCodes", ClassOf<WndObsCodes>());
  Register("WndPlotGraph", ClassOf<WndPlotGraph>());
  Register("WndProgressGeneric", ClassOf<WndProgressGeneric>());
  Register("WndProgressComputeConfidence", ClassOf<WndProgressComputeConfidence>());
  Register("WndProgressMain", ClassOf<WndProgressMain>());
  Register("WndProgressResiduals", ClassOf<WndProgressResiduals>());
  Register("WndSettingsFindOrb", ClassOf<WndSettingsFindOrb>());
  // Both Find_Orb result views take AppCoreFindOrbAttachHost, while WndSettingsFindOrb just above
  // takes no host at all.
  Register("WndFindOrbOnlineResult", ClassWithHost<WndFindOrbOnlineResult, AppCoreFindOrbAttachHost>());
  Register("WndFindOrbViewElements", ClassWithHost<WndFindOrbViewElements, AppCoreFindOrbAttachHost>());
  Register("WndSettingsObservatory", ClassWithHost<WndSettingsObservatory, AppCoreObservatorySettingsHost>());
  Register("WndSelectByFilter", ClassWithHost<WndSelectByFilter, AppCoreSelectByFilterHost>());
  Register("WndFITSHeader", ClassWithHost<WndFITSHeader, AppCoreFITSHeaderHost>());
  Register("WndSaveFITSOptions", ClassOf<WndSaveFITSOptions>());
  Register("WndSettingsPseudoFlat", ClassOf<WndSettingsPseudoFlat>());
  Register("WndSkyComputation", ClassWithHost<WndSkyComputation, AppCoreSkyBkgndHost>());
  Register("WndSkyCoverage", ClassWithHost<WndSkyCoverage, AppCoreSkyCoverageHost>());
  Register("WndSessionViewer", ClassOf<WndSessionViewer>());
  Register("WndProgressVizier", ClassOf<WndProgressVizier>());
  Register("WndStatus", ClassOf<WndStatus>());
  // AppCoreTrackNavigatorHost is used again for WndTrackerMetaData below. Each window has its own
  // copy of the host, so a selection kept in a member of the navigator's host would not appear in
  // the metadata window's host.
  Register("WndTrackNavigator", ClassWithHost<WndTrackNavigator, AppCoreTrackNavigatorHost>());
  Register("WndVerifyTrack", ClassWithHost<WndVerifyTrack, AppCoreVerifyTrackHost>());
  Register("WndSnapshotViewer", ClassWithHost<WndSnapshotViewer, AppCoreSnapshotViewerHost>());
  Register("WndTrackViewer", ClassWithHost<WndTrackViewer, AppCoreTrackViewerHost>());
  Register("WndFastTrackerResults", ClassWithHost<WndFastTrackerResults, AppCoreFastTrackerResultsHost>());
  Register("WndFastTrackPos", ClassWithHost<WndFastTrackPos, AppCoreFastTrackPosHost>());
  // The two find-track windows and the two custom-object windows that follow get the name only.
  // Their factories pass no result channel, so the caller has to read what was entered from the
  // controller it received.
  Register("WndFindTrackRADEC", ClassOf<WndFindTrackRADEC>());
  Register("WndFindTrackXY", ClassOf<WndFindTrackXY>());
  Register("WndCustomObject", ClassOf<WndCustomObject>());
  Register("WndCustomObjectPixel", ClassOf<WndCustomObjectPixel>());
  Register("WndTrackFilter", ClassWithHost<WndTrackFilter, AppCoreTrackFilterHost>());
  // The key is spelled with a capital D in MetaData, unlike WndPhotoMetadata in the light curve
  // group. Each key repeats the spelling of its own class name, so copy the text from the class
  // rather than from a similar window.
  Register("WndTrackerMetaData", ClassWithHost<WndTrackerMetaData, AppCoreTrackNavigatorHost>());
  // Combining and astrometry work through the same host type, AppCoreTrackFollowHost, but on
  // separate instances. Neither window's factory knows whether the other is open.
  Register("WndTrackCombine", ClassWithHost<WndTrackCombine, AppCoreTrackFollowHost>());
  Register("WndTrackAstrometry", ClassWithHost<WndTrackAstrometry, AppCoreTrackFollowHost>());
  Register("WndLinkResults", ClassWithHost<WndLinkResults, AppCoreLinkResultsHost>());
  Register("WndObsLinker", ClassWithHost<WndObsLinker, AppCoreObsLinkerHost>());
  Register("WndModifyObservation", ClassWithHost<WndModifyObservation, AppCoreModifyObservationHost>());
  // The name says track navigator, but the host is AppCoreSettingsTrackNavigatorHost and not the
  // AppCoreTrackNavigatorHost that the navigator window itself uses. Mixing up the two types would
  // be caught by the compiler only if the window's constructor rejects the other host.
  Register("WndSettingsTrackNavigator",
           ClassWithHost<WndSettingsTrackNavigator, AppCoreSettingsTrackNavigatorHost>());
  Register("WndJPLInterface", ClassWithHost<WndJPLInterface, AppCoreJplHost>());
  Register("WndApplyTransforms", ClassWithHost<WndApplyTransforms, AppCoreApplyTransformsHost>());
  Register("WndFilterTranslator", ClassWithHost<WndFilterTranslator, AppCoreFilterTranslatorHost>());
  Register("WndStandardFields", ClassWithHost<WndStandardFields, AppCoreStandardFieldsHost>());
  Register("WndStandardStars", ClassWithHost<WndStandardStars, AppCoreStandardStarsHost>());
  Register("WndGenerateTransforms", ClassWithHost<WndGenerateTransforms, AppCoreGenerateTransformsHost>());
  // ClassWithHost passes exactly one host, and this class takes two: one for the pairs and one for
  // the graph. Hence the lambda written out in place. It still captures nothing and builds both
  // hosts anew on each call, so it behaves like the helper's factories in every other respect.
  Register("WndStdMagPairs", [](const std::string& name) {
    // The arguments have to stay in the order name, pairs host, graph host. C++ doesn't fix which
    // of the two hosts is constructed first, so neither may depend on the other already existing.
    // Because each is held by a unique_ptr, an exception thrown while building the second still
    // releases the first.
    return std::make_unique<WndStdMagPairs>(name, std::make_unique<AppCoreStdMagPairsHost>(),
                                            std::make_unique<AppCoreGraphStdPairHost>());
  });
  Register("WndStdCoefficients", ClassWithHost<WndStdCoefficients, AppCoreStdCoefficientsHost>());
  Register("WndTransformResults", ClassOf<WndTransformResults>());
  Register("WndCometPhotometry", ClassWithHost<WndCometPhotometry, AppCoreCometPhotometryHost>());
  Register("WndPhotometry", ClassWithHost<WndPhotometry, AppCorePhotometryHost>());
  Register("WndPhotoRepo", ClassOf<WndPhotoRepo>());
  Register("WndPhotoMeasurements", ClassWithHost<WndPhotoMeasurements, AppCorePhotoMeasurementsHost>());
  Register("WndRenamePhotoEntry", ClassOf<WndRenamePhotoEntry>());
  Register("WndPhotoMagOffset", ClassWithHost<WndPhotoMagOffset, AppCorePhotoMagOffsetHost>());
  // The export, metadata and ALCDEF browser windows, five in all, share the type
  // AppCoreLightcurveFormsHost. A new method needed by just one of these forms still becomes part
  // of what the other four are given.
  Register("WndExportSimple", ClassWithHost<WndExportSimple, AppCoreLightcurveFormsHost>());
  Register("WndPhotoMetadata", ClassWithHost<WndPhotoMetadata, AppCoreLightcurveFormsHost>());
  Register("WndALCDEFExport", ClassWithHost<WndALCDEFExport, AppCoreLightcurveFormsHost>());
  Register("WndAAVSOExport", ClassWithHost<WndAAVSOExport, AppCoreLightcurveFormsHost>());
  Register("WndALCDEFBrowser", ClassWithHost<WndALCDEFBrowser, AppCoreLightcurveFormsHost>());
  Register("WndLightcurve", ClassWithHost<WndLightcurve, AppCoreLightcurveHost>());
  // AppCoreLightcurveDialogHost serves the dialogs around the light curve: data settings, graph
  // settings, circumstances, the G value and the legend options. The light curve window itself
  // uses the separate AppCoreLightcurveHost, so a dialog can't reach that window's host object
  // through its own.
  Register("WndLCDataSettings", ClassWithHost<WndLCDataSettings, AppCoreLightcurveDialogHost>());
  Register("WndLCGraphSettings", ClassWithHost<WndLCGraphSettings, AppCoreLightcurveDialogHost>());
  Register("WndCircumstances", ClassWithHost<WndCircumstances, AppCoreLightcurveDialogHost>());
  // The period list and period manager use AppCorePeriodWindowsHost, whereas the period search and
  // the periodogram below have a host type each. Work on periods is therefore spread over three
  // host types.
  Register("WndPeriodList", ClassWithHost<WndPeriodList, AppCorePeriodWindowsHost>());
  Register("WndPeriodManager", ClassWithHost<WndPeriodManager, AppCorePeriodWindowsHost>());
  Register("WndModifyGValue", ClassWithHost<WndModifyGValue, AppCoreLightcurveDialogHost>());
  Register("WndLightcurveLegendOptions", ClassWithHost<WndLightcurveLegendOptions, AppCoreLightcurveDialogHost>());
  Register("WndPeriodSearch", ClassWithHost<WndPeriodSearch, AppCorePeriodSearchHost>());
  Register("WndPeriodogram", ClassWithHost<WndPeriodogram, AppCorePeriodogramHost>());
  Register("WndCometResultsFocas", ClassWithHost<WndCometResultsFocas, AppCoreCometResultsFocasHost>());
  Register("WndCometResultsKOPR", ClassWithHost<WndCometResultsKOPR, AppCoreCometResultsKOPRHost>());
  Register("WndCOBSOptions", ClassOf<WndCOBSOptions>());
  Register("WndCometObject", ClassWithHost<WndCometObject, AppCoreCometObjectHost>());
  Register("WndCometICQSettings", ClassOf<WndCometICQSettings>());
  Register("WndCometLookup", ClassWithHost<WndCometLookup, AppCoreCometLookupHost>());
  // The known objects window, its settings and its filter are registered with one host type and
  // get one instance each. Settings applied in one window reach the others only through state that
  // lies outside these host objects.
  Register("WndKnownObjects", ClassWithHost<WndKnownObjects, AppCoreKnownObjectsHost>());
  Register("WndSettingsKnownObjects", ClassWithHost<WndSettingsKnownObjects, AppCoreKnownObjectsHost>());
  Register("WndFilterKnownObjects", ClassWithHost<WndFilterKnownObjects, AppCoreKnownObjectsHost>());
  Register("WndJPLSelectRecord", ClassOf<WndJPLSelectRecord>());
  Register("WndJPLMajorBody", ClassOf<WndJPLMajorBody>());
  Register("WndResizeImages", ClassWithHost<WndResizeImages, AppCoreResizeImagesDlgHost>());
  Register("WndMergeImages", ClassWithHost<WndMergeImages, AppCoreMergeImagesDlgHost>());
  Register("WndStack", ClassWithHost<WndStack, AppCoreStackDlgHost>());
  Register("WndSettingsGPU", ClassWithHost<WndSettingsGPU, AppCoreSettingsGpuHost>());
  // The host here is AppCoreStarCatalogSettingsHost, although the class is WndSettingsCatalog.
  // Host names don't follow a pattern that can be derived from the window name, so search for the
  // class name to find which host a window uses.
  Register("WndSettingsCatalog", ClassWithHost<WndSettingsCatalog, AppCoreStarCatalogSettingsHost>());
  // Written out because the report host can't be default constructed: it takes the application
  // core by reference, and the core may be absent. Declaring the pointer with the base type
  // ReportHost lets it stay null in that case.
  Register("WndObsListADES", [](const std::string& name) {
    std::unique_ptr<ReportHost> reports;
    // The core pointer is read when the window is created, not when it is registered. A registry
    // built before the core exists therefore still gives this window a working report host later.
    // The test must come before the dereference, since binding a reference through a null pointer
    // is undefined behaviour. Example: with g_pAppCore null, reports stays empty and the window is
    // still created, but with a null first host.
    if (g_pAppCore != nullptr) reports = std::make_unique<AppCoreReportHost>(*g_pAppCore);
    // The window takes over both hosts. std::move is required because a unique_ptr can't be
    // copied, and reports is empty afterwards. The observation list host is made whether or not
    // the core exists, so only the report host can be null, and WndObsListADES has to allow for
    // that wherever it uses it.
    return std::make_unique<WndObsListADES>(name, std::move(reports), std::make_unique<AppCoreObsListHost>());
  });
  // The plain report and the ADES report windows share AppCoreReportWindowHost. That is a
  // different type from the AppCoreReportHost that the factories of WndObsListADES and
  // WndReportParameters construct from the core.
  Register("WndReport", ClassWithHost<WndReport, AppCoreReportWindowHost>());
  Register("WndReportADES", ClassWithHost<WndReportADES, AppCoreReportWindowHost>());
  Register("WndLabelADES", ClassOf<WndLabelADES>());
  Register("WndIdentifyDuplicates", ClassWithHost<WndIdentifyDuplicates, AppCoreIdentifyDuplicatesHost>());
  Register("WndQualityAnalysis", ClassWithHost<WndQualityAnalysis, AppCoreQualityAnalysisHost>());
  Register("WndSendReport", ClassWithHost<WndSendReport, AppCoreSendReportHost>());
  Register("WndReportsSubmitted", ClassOf<WndReportsSubmitted>());
  Register("WndObservations", ClassWithHost<WndObservations, AppCoreObservationsHost>());
  // Processing settings windows: debayer, calibration and colour calibration.
  Register("WndDebayer", ClassWithHost<WndDebayer, AppCoreDebayerDlgHost>());
  Register("WndCalibrate", ClassWithHost<WndCalibrate, AppCoreCalibrateHost>());
  Register("WndColorCalibration", ClassWithHost<WndColorCalibration, AppCoreColorCalibrationHost>());
  // Settings and tool windows: overlay, report parameters, apertures, auto-run, update check.
  Register("WndOverlaySettings", ClassWithHost<WndOverlaySettings, AppCoreViewerHost>());
  Register("WndReportParameters", [](const std::string& name) {
    // The same pattern as for WndObsListADES, with the report host as the sole host. The pointer
    // starts out null and is filled only if the core exists at this moment. A window created too
    // early keeps its null host, because nothing here replaces it once the core appears.
    std::unique_ptr<ReportHost> reports;
    if (g_pAppCore != nullptr) reports = std::make_unique<AppCoreReportHost>(*g_pAppCore);
    // The window is returned in either case, so a non-null result from Create doesn't prove that
    // this window has a report host.
    return std::make_unique<WndReportParameters>(name, std::move(reports));
  });
  Register("WndApertureSettings", ClassWithHost<WndApertureSettings, AppCoreApertureSettingsHost>());
  Register("WndZeroAperture", ClassWithHost<WndZeroAperture, AppCoreZeroApertureHost>());
  Register("WndPhemuPhotometry", ClassWithHost<WndPhemuPhotometry, AppCorePhemuPhotometryHost>());
  Register("WndObjectProfile", ClassWithHost<WndObjectProfile, AppCoreObjectProfileHost>());
  // Like WndStdMagPairs, this class takes a second host for its graph, which ClassWithHost can't
  // supply. WndCompStarFinder below also takes an AppCoreGraphCompStarHost, and each window gets
  // its own.
  Register("WndCompStarsActive", [](const std::string& name) {
    return std::make_unique<WndCompStarsActive>(name, std::make_unique<AppCoreCompStarsActiveHost>(),
                                                std::make_unique<AppCoreGraphCompStarHost>());
  });
  Register("WndAAVSOChart", ClassWithHost<WndAAVSOChart, AppCoreAAVSOChartHost>());
  Register("WndVariableStars", ClassWithHost<WndVariableStars, AppCoreVariableStarsHost>());
  Register("WndSettingsVariableStars", ClassWithHost<WndSettingsVariableStars, AppCoreVariableStarsHost>());
  Register("WndCompStarFinder", [](const std::string& name) {
    // The graph host comes last, as in the other classes with two hosts. Its type is the one given
    // to WndCompStarsActive, so a change to AppCoreGraphCompStarHost has to suit both windows.
    return std::make_unique<WndCompStarFinder>(name, std::make_unique<AppCoreCompStarFinderHost>(),
                                               std::make_unique<AppCoreGraphCompStarHost>());
  });
  Register("WndAutoRun", ClassWithHost<WndAutoRun, AppCoreAutoRunWindowHost>());
  Register("WndPluginManager", ClassWithHost<WndPluginManager, AppCorePluginWindowsHost>());
  Register("WndPluginDownload", ClassWithHost<WndPluginDownload, AppCorePluginWindowsHost>());
  // The override file window uses the auto-run window's host type, AppCoreAutoRunWindowHost, even
  // though two plugin windows are registered between them.
  Register("WndOverrideFile", ClassWithHost<WndOverrideFile, AppCoreAutoRunWindowHost>());
  Register("WndDatasetNavigator", ClassWithHost<WndDatasetNavigator, AppCoreDatasetNavigatorHost>());
  Register("WndSettingsDatasetNavigator", ClassWithHost<WndSettingsDatasetNavigator, AppCoreDatasetNavigatorHost>());
  Register("WndCheckUpdates", ClassOf<WndCheckUpdates>());
  // Plate solve, tracker, test-target, shuffle and image-folder windows.
  Register("WndSettingsTracker", ClassWithHost<WndSettingsTracker, AppCoreSettingsTrackerHost>());
  Register("WndSettingsImgDir", ClassOf<WndSettingsImgDir>());
  Register("WndTestTarget", ClassWithHost<WndTestTarget, AppCoreTestTargetHost>());
  // The shuffle window takes the test target host type, not one of its own. Changes made to
  // AppCoreTestTargetHost for test targets also reach this window.
  Register("WndShuffle", ClassWithHost<WndShuffle, AppCoreTestTargetHost>());
  Register("WndPlateSolve", ClassWithHost<WndPlateSolve, AppCorePlateSolveHost>());
  Register("WndStarExtraction", ClassWithHost<WndStarExtraction, AppCoreStarExtractionHost>());
  Register("WndImgStatsReport", ClassWithHost<WndImgStatsReport, AppCoreImgStatsReportHost>());
  // The image viewer's animated GIF window.
  Register("WndAnimatedGif", ClassOf<WndAnimatedGif>());
  // Calculator windows.
  Register("WndCalcAirmass", ClassOf<WndCalcAirmass>());
  // Most of the calculators need no host and are created from the name alone. The comet and
  // exposure time calculators are the two exceptions, and each has its own host type.
  Register("WndCalcAltAz", ClassOf<WndCalcAltAz>());
  Register("WndCalcArcsec", ClassOf<WndCalcArcsec>());
  Register("WndCalcComet", ClassWithHost<WndCalcComet, AppCoreCalcCometHost>());
  Register("WndCalcDate", ClassOf<WndCalcDate>());
  Register("WndCalcDesignation", ClassOf<WndCalcDesignation>());
  Register("WndCalcExpTime", ClassWithHost<WndCalcExpTime, AppCoreCalcExpTimeHost>());
  Register("WndCalcSexagesimal", ClassOf<WndCalcSexagesimal>());
  Register("WndCalcSpeed", ClassOf<WndCalcSpeed>());
  Register("WndCalcSubTime", ClassOf<WndCalcSubTime>());
  Register("WndCalcVelocity", ClassOf<WndCalcVelocity>());
  // Existing observations.
  Register("WndExistingObservations", ClassWithHost<WndExistingObservations, AppCoreExistingObservationsDlgHost>());
  // The download window has a host, while its companion status window on the next line has none.
  // Whoever runs the download therefore has to pass progress to the status controller directly.
  Register("WndDownloadObs", ClassWithHost<WndDownloadObs, AppCoreDownloadObsHost>());
  Register("WndStatusDownloadObs", ClassOf<WndStatusDownloadObs>());
  Register("WndObjectName", ClassOf<WndObjectName>());
  // Observation repositories.
  Register("WndObjectRepositories", ClassWithHost<WndObjectRepositories, AppCoreObjectRepositoriesHost>());
  Register("WndAddRepo", ClassOf<WndAddRepo>());
  Register("WndRepositoryView", ClassWithHost<WndRepositoryView, AppCoreRepositoryViewHost>());
  // Uncertainty plot and apply object data.
  Register("WndUncertaintyPlot", ClassWithHost<WndUncertaintyPlot, AppCoreUncertaintyPlotHost>());
  Register("WndApplyObjectData", ClassWithHost<WndApplyObjectData, AppCoreApplyObjectHost>());
  // Session planner.
  Register("WndSessionPlanner", ClassWithHost<WndSessionPlanner, AppCoreSessionPlannerHost>());
  // TLE propagator.
  Register("WndTLEPropagator", ClassWithHost<WndTLEPropagator, AppCoreTLEPropagatorHost>());
  // Initial-TLE range search and its graph.
  Register("WndInitialTLE", ClassWithHost<WndInitialTLE, AppCoreInitialTLEHost>());
  Register("WndGraphMultiRange", ClassWithHost<WndGraphMultiRange, AppCoreGraphMultiRangeHost>());
  // TLE fitting: custom search, refinement, evaluation.
  Register("WndFitTLECustom", ClassWithHost<WndFitTLECustom, AppCoreFitTLEHost>());
  // Custom search, refinement and evaluation each hold a separate AppCoreFitTLEHost. A fit result
  // that has to pass from one step to the next can't be kept in a member of the host, because the
  // next window starts with a new one.
  Register("WndFitTLERefine", ClassWithHost<WndFitTLERefine, AppCoreFitTLEHost>());
  Register("WndFitTLEEvaluate", ClassWithHost<WndFitTLEEvaluate, AppCoreFitTLEHost>());
  // AppCorePlotSatHost is used by four windows: the plot, its control and heatmap here, and the
  // comparison window in the last registration. The lookup, list and top matches windows have host
  // types of their own, and the sites and GNSS windows have none.
  Register("WndPlotSat", ClassWithHost<WndPlotSat, AppCorePlotSatHost>());
  Register("WndPlotSatControl", ClassWithHost<WndPlotSatControl, AppCorePlotSatHost>());
  Register("WndPlotSatHeatmap", ClassWithHost<WndPlotSatHeatmap, AppCorePlotSatHost>());
  // IOD report and observing sites.
  Register("WndReportIOD", ClassWithHost<WndReportIOD, AppCoreReportIODHost>());
  Register("WndPlotSatSites", ClassOf<WndPlotSatSites>());
  Register("WndPlotSatLookup", ClassWithHost<WndPlotSatLookup, AppCorePlotSatLookupHost>());
  Register("WndPlotSatList", ClassWithHost<WndPlotSatList, AppCorePlotSatListHost>());
  // GNSS check report, satellite matching settings.
  Register("WndPlotSatGNSS", ClassOf<WndPlotSatGNSS>());
  Register("WndSettingsArtSatMatch", ClassOf<WndSettingsArtSatMatch>());
  // Top satellite matches, satellite comparison.
  Register("WndPlotSatTopMatches", ClassWithHost<WndPlotSatTopMatches, AppCorePlotSatTopMatchesHost>());
  // The last entry returns to the plot's host type, away from the other uses of it above. Include
  // it when you check which windows a change to AppCorePlotSatHost affects.
  Register("WndPlotSatCompare", ClassWithHost<WndPlotSatCompare, AppCorePlotSatHost>());
}

// Adds one name to the map. The factory is taken by value so that a temporary from ClassOf or
// ClassWithHost, or a lambda converted on the spot, can be moved into place without another copy.
void WindowClassRegistry::Register(const std::string& name, WindowControllerFactory factory) {
  // Indexing creates an empty entry if the name is new and then assigns to it, so a repeated name
  // replaces the earlier factory silently and the last call wins. For example, registering
  // "WndStack" twice leaves one entry, which builds the second class. Nothing checks for this, so
  // a copied line whose key was not changed would make the earlier window open as the wrong class.
  m_classes[name] = std::move(factory);
}

// Builds a new controller for a window name and gives ownership to the caller. It tries three
// outcomes in order: a registered class, a placeholder for a name known only to the catalogue, and
// null for an unknown name. Nothing is cached, so asking twice for one name yields two independent
// controllers.
std::unique_ptr<MyWindowController> WindowClassRegistry::Create(const std::string& name) const {
  // find is used because operator[] isn't available on a const map and would insert an empty
  // factory for an unknown name. The registry is searched before the catalogue, so a registered
  // name works even without a catalogue entry and never ends up as a placeholder. Example:
  // "WndCalcDate" finds its ClassOf factory, which returns a new WndCalcDate built with that same
  // name.
  if (const auto it = m_classes.find(name); it != m_classes.end()) return it->second(name);
  // Reached only when no class is registered under the name. A window that the catalogue lists can
  // then still be opened, with the placeholder given the requested name. Registering a real class
  // later replaces the placeholder without a change here, because the lookup above then succeeds
  // first.
  if (FindCatalogWindow(name)) return std::make_unique<PlaceholderWindowController>(name);
  // The name is in neither the registry nor the catalogue, for instance an empty or misspelled
  // one. Null is the only sign of this, with no exception or log entry from here, so callers have
  // to test the result before using it.
  return nullptr;
}
